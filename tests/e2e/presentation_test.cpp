// Presentation mode, switched on by the logo: lessons 1, 2 and 3 follow one
// another with no input, and the course stays on the screen tour.
#include <gtest/gtest.h>

#include <thread>

#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

using platform::Image;

bool onLesson(const Image& d, bool band) {
    const bool bandShown = mismatches(d, picture("video_lesson"), {0, 0}, {155, 36, 645, 82}) != 0;
    return shows(d, CourseScreen::videoLesson) && mismatches(d, picture("pause"), {23, 14}, {23, 14, 88, 32}) == 0 &&
           bandShown == band;
}

TEST(Presentation, TheLogoRunsLessonsOneTwoAndThreeByThemselves) {
    CourseRun run;
    const ReferenceSound klik = referenceSound(mediaFolder() / "klik.wav");
    const ReferenceSound narration = referenceSound(mediaFolder() / "3.wav");

    std::uint64_t mark = run.audio().frames();
    run.click({71, 517});
    run.waitForSound(klik, mark);
    run.waitForDesktop("lesson 1", [](const Image& d) { return onLesson(d, false); });
    // The pointer goes where it cannot touch anything of the lessons.
    run.move({400, 20});

    // No frame, no still: at the end of each video the next lesson follows.
    run.waitForDesktop("lesson 2, opened by itself", [](const Image& d) { return onLesson(d, true); }, 120s);
    mark = run.audio().frames();
    run.waitForDesktop("the screen tour, opened by itself",
                       [](const Image& d) { return shows(d, CourseScreen::tour); }, 120s);
    run.waitForSound(narration, mark, 0.8);

    // Back on the menu, PLAY tells that presentation mode is still on.
    run.click({70, 196});
    run.waitForDesktop("the main menu with PLAY", [](const Image& d) {
        return shows(d, CourseScreen::mainMenu) &&
               mismatches(d, picture("main_menu"), {0, 0}, {48, 580, 39, 16}) > 20;
    });
}

// MENU held down while presentation mode moves on: the release lands on the
// next lesson's MENU, which never had the press. It acts nowhere there.
TEST(Presentation, AReleaseOnTheNextLessonAfterAHeldPressActsNowhere) {
    CourseRun run;
    run.click({71, 517});
    run.waitForDesktop("lesson 1", [](const Image& d) { return onLesson(d, false); });
    run.press({70, 198});  // MENU: the cue on press, the menu on release
    run.waitForDesktop("lesson 2, opened under the held button", [](const Image& d) { return onLesson(d, true); },
                       120s);
    run.release({70, 198});
    std::this_thread::sleep_for(1500ms);
    const Image after = run.desktop();
    EXPECT_TRUE(onLesson(after, true)) << "the stray release left lesson 2";
    EXPECT_FALSE(shows(after, CourseScreen::mainMenu)) << "the stray release acted as MENU";
}

}  // namespace
}  // namespace e2e
