// An embedded picture is decoded when a screen first paints it, once for all
// the screens that show it at the same time; a hidden screen lets its pixels
// go, and once none holds them they are freed, to be decoded again when a
// screen shows them.
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "platform/error.h"
#include "platform/graphics/picture_decoder.h"
#include "tests/support/scenario.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/picture.h"

namespace {

TEST(PictureSharing, ScreensShowingOnePictureShareItsPixels) {
    const toolkit::Picture first = toolkit::Picture::fromPng(assets::png("main_menu"));
    const toolkit::Picture second = toolkit::Picture::fromPng(assets::png("main_menu"));
    const toolkit::Picture other = toolkit::Picture::fromPng(assets::png("section"));
    EXPECT_EQ(&first.image(), &second.image());
    EXPECT_NE(&first.image(), &other.image());
    EXPECT_NE(first.image(), other.image());
}

TEST(PictureSharing, APictureNoScreenShowsIsDecodedAgain) {
    platform::Image copy;
    {
        const toolkit::Picture once = toolkit::Picture::fromPng(assets::png("arrow"));
        copy = once.image();
    }
    const toolkit::Picture again = toolkit::Picture::fromPng(assets::png("arrow"));
    EXPECT_FALSE(again.holdsPixels());
    EXPECT_EQ(again.image(), copy);
}

TEST(PictureSharing, APictureKnowsItsSizeBeforeItIsDecodedAndRefusesADamagedOne) {
    const toolkit::Picture picture = toolkit::Picture::fromPng(assets::png("section"));
    EXPECT_FALSE(picture.holdsPixels());
    EXPECT_EQ(picture.width(), 800);
    EXPECT_EQ(picture.height(), 600);
    EXPECT_TRUE(picture.image() == platform::decodePng(assets::png("section")));
    // Cut short: refused when made, as decoding refuses it, not later in a paint.
    const auto png = assets::png("arrow");
    EXPECT_THROW(toolkit::Picture::fromPng(png.first(png.size() / 2)), platform::Error);
}

class PictureForm : public toolkit::Form {
public:
    PictureForm() : toolkit::Form("PictureForm") {
        setBorderStyle(toolkit::BorderStyle::none);
        setClientSize(800, 600);
        background.setParent(this);
        background.setBounds({0, 0, 800, 600});
        background.setPicture(toolkit::Picture::fromPng(assets::png("chapter")));
    }
    toolkit::Image background{"background"};
};

TEST(PictureSharing, AHiddenScreenLetsItsPixelsGoAndPaintsAsBeforeWhenShownAgain) {
    testing_support::Scenario s;
    PictureForm* form = nullptr;
    s.app().create(form);
    s.run();
    EXPECT_FALSE(form->background.picture().holdsPixels()) << "decoded before any screen showed it";
    form->show();
    s.run();
    ASSERT_TRUE(form->background.picture().holdsPixels());
    const platform::Image shown = s.screen({0, 0, 800, 600});
    EXPECT_TRUE(shown == platform::decodePng(assets::png("chapter")));
    form->hide();
    s.run();
    EXPECT_FALSE(form->background.picture().holdsPixels());
    form->show();
    s.run();
    EXPECT_TRUE(s.screen({0, 0, 800, 600}) == shown);
}

}  // namespace
