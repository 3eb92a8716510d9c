// The course's decoded screen pictures are held by the screens shown: along
// the way to a lesson and back, no screen that is hidden (the notice panel
// until it is asked for, a screen closed meanwhile) holds the pixels of its
// pictures, and the notice panel shown at last paints its picture whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Splash.h"
#include "assets/assets.h"
#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "platform/graphics/picture_decoder.h"
#include "screens/uIndeks.h"
#include "screens/uS1.h"
#include "screens/uS1L1.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "tests/menus/menu_scenario.h"
#include "toolkit/image.h"

namespace menus_test {
namespace {

using namespace std::chrono_literals;

// "screen.control" of every picture control on a hidden screen that holds its pixels.
std::vector<std::string> hiddenHolding() {
    std::vector<std::string> found;
    const auto look = [&](toolkit::Form* form, const char* name) {
        if (!form || form->visible()) return;
        toolkit::forEachDescendant(*form, [&](toolkit::Control& c) {
            if (const auto* image = dynamic_cast<const toolkit::Image*>(&c); image && image->picture().holdsPixels())
                found.push_back(std::string(name) + "." + c.name());
        });
    };
    look(Form1, "Form1");
    look(fDemo, "fDemo");
    look(fS1, "fS1");
    look(fS1L1, "fS1L1");
    look(fIndeks, "fIndeks");
    look(fVideo, "fVideo");
    look(fTrzecia, "fTrzecia");
    look(SplashScreen, "SplashScreen");
    return found;
}

TEST(ScreenPictures, NoHiddenScreenHoldsDecodedPixelsOnTheWayToALessonAndBack) {
    MenuScenario m;
    const std::vector<std::string> none;
    EXPECT_EQ(hiddenHolding(), none) << "at the main menu";
    ASSERT_NE(fDemo, nullptr);
    EXPECT_FALSE(fDemo->Image1.picture().holdsPixels()) << "the notice panel before it is asked for";
    m.step([&] { m.click(Form1->sSekcja1.bounds()); });
    EXPECT_EQ(hiddenHolding(), none) << "on the section screen";
    m.step([&] { m.click(fS1->Shape2.bounds()); });
    EXPECT_EQ(hiddenHolding(), none) << "on the chapter screen";
    m.step([&] { m.click(fS1L1->Shape3.bounds()); });
    EXPECT_EQ(hiddenHolding(), none) << "in lesson 1";
    EXPECT_FALSE(fDemo->Image1.picture().holdsPixels()) << "the notice panel in lesson 1";
    m.step([&] { m.click(fVideo->Shape1.bounds()); });
    EXPECT_EQ(hiddenHolding(), none) << "back at the main menu";
}

TEST(ScreenPictures, TheNoticePanelDecodesItsPictureWhenAskedForAndLetsItGoWhenClosed) {
    MenuScenario m;
    platform::Image during;
    bool held = false;
    m.click(Form1->sPomoc.bounds());
    m.s.at(100ms, [&] {
        ASSERT_TRUE(fDemo && fDemo->visible());
        held = fDemo->Image1.picture().holdsPixels();
        const platform::Rect r = fDemo->Image1.desktopRect();
        // Above the panel's button, which lies over the picture.
        during = m.s.screen({r.left, r.top, 480, 320});
        const platform::Rect b = fDemo->Button1.desktopRect();
        m.s.click({b.left + b.width / 2, b.top + b.height / 2});
    });
    m.s.run(300ms);
    EXPECT_TRUE(held);
    EXPECT_TRUE(during == platform::decodePng(assets::png("notice")).copy({0, 0, 480, 320}))
        << "the notice's picture as the panel shows it";
    ASSERT_FALSE(fDemo->visible());
    EXPECT_EQ(hiddenHolding(), std::vector<std::string>{}) << "the panel closed";
}

}  // namespace
}  // namespace menus_test
