// The program's start sequence and shutdown on the headless backend.
#include <gtest/gtest.h>

#include "app/Splash.h"
#include "app/Wirsk_d.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "tests/support/course_scenario.h"

namespace {

using testing_support::CourseScenario;

TEST(StartUp, TheSplashIsOnTheDisplayCompletelyDrawnBeforeTheScreensAreBuilt) {
    CourseScenario s;
    int presentsBeforeScreens = 0;
    platform::Pixel splashCentre = 0;
    s.backend().onPresent = [&](const platform::Image& shown) {
        // Each present made while both references are still empty overwrites the sample, so the
        // value kept comes from the last picture shown before either screen existed.
        // CourseScenario's constructor empties the references.
        if (Form1 == nullptr && fDemo == nullptr) {
            ++presentsBeforeScreens;
            splashCentre = shown.at(400, 300);
        }
    };
    startCourse(s.app());
    // The hook refers to locals that die before the scenario, which was declared first, so it must
    // be gone before teardown could present again.
    s.backend().onPresent = nullptr;
    ASSERT_NE(SplashScreen, nullptr);
    EXPECT_GE(presentsBeforeScreens, 1);
    // The splash panel is centred: its picture's middle lies at the desktop's middle.
    const platform::Image& picture = SplashScreen->Image1.picture().image();
    // Centred on 800 x 600: (800 - 316) / 2 = 242, and (600 - 195) / 2 = 202.5, cut to 202.
    EXPECT_EQ(SplashScreen->bounds(), (platform::Rect{242, 202, 316, 195}));
    EXPECT_EQ(splashCentre, picture.at(400 - 242, 300 - 202));
}

TEST(StartUp, TheMainScreenIsTheMainWindowAndCoversTheSplashForGood) {
    CourseScenario s;
    s.start();
    EXPECT_EQ(s.backend().title(), "Wirsk Excel - Demo");
    EXPECT_EQ(s.app().mainForm(), Form1);
    EXPECT_TRUE(Form1->visible());
    EXPECT_EQ(Form1->bounds(), (platform::Rect{0, 0, 800, 600}));
    EXPECT_FALSE(fDemo->visible());
    // The splash still exists, shown but beneath the main screen, and stays there.
    ASSERT_NE(SplashScreen, nullptr);
    EXPECT_TRUE(s.app().owns(SplashScreen));
    const auto& stack = s.app().desktop().stack();
    const auto at = [&](const platform::desktop::Window* w) { return std::find(stack.begin(), stack.end(), w) - stack.begin(); };
    // The stack runs from the bottom up, so the smaller index lies beneath.
    EXPECT_LT(at(SplashScreen), at(Form1));
    s.run(std::chrono::seconds(45));
    EXPECT_LT(at(SplashScreen), at(Form1));
    EXPECT_EQ(s.pixel(400, 300), Form1->iTlo.picture().image().at(400, 300));
}

TEST(StartUp, TheNoticePanelIsBuiltOnceAndShownModallyAtOnce) {
    CourseScenario s;
    s.start();
    TfDemo* first = fDemo;
    for (int round = 0; round < 2; ++round) {
        bool shown = false;
        // Queued before the panel opens, because showModal does not return until the panel is
        // closed: its own loop must find this step, whose Alt+Z ends it.
        s.at(std::chrono::milliseconds(100), [&] {
            shown = fDemo->visible() && fDemo->modal() && s.app().desktop().active() == fDemo;
            // Centred as well: (800 - 582) / 2 = 109 and (600 - 366) / 2 = 117.
            EXPECT_EQ(fDemo->bounds(), (platform::Rect{109, 117, 582, 366}));
            s.key('Z', platform::shift::altKey);
        });
        s.at(std::chrono::milliseconds(0), [&] { fDemo->showModal(); });
        s.run(std::chrono::seconds(1));
        EXPECT_TRUE(shown) << "round " << round;
        EXPECT_FALSE(fDemo->visible());
        EXPECT_EQ(fDemo, first);
    }
}

}  // namespace
