// The screen checks that the end-to-end tests rest on tell the course's
// screens apart: each picture is its own screen and none of the others.
#include <gtest/gtest.h>

#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

TEST(ScreenChecks, TellEveryScreenFromTheOthers) {
    const std::pair<CourseScreen, const char*> screens[] = {
        {CourseScreen::mainMenu, "main_menu"}, {CourseScreen::section, "section"},
        {CourseScreen::chapter, "chapter"},    {CourseScreen::index, "index"},
        {CourseScreen::videoLesson, "video_lesson"}, {CourseScreen::tour, "tour"},
    };
    for (const auto& [screen, name] : screens) {
        for (const auto& [other, otherName] : screens)
            EXPECT_EQ(shows(picture(name), other), screen == other) << name << " as " << toString(other);
        EXPECT_FALSE(showsNotice(picture(name))) << name;
    }
    // The notice panel over the main menu is the notice, and the menu only around it.
    platform::Image withNotice = picture("main_menu");
    withNotice.draw(picture("notice"), {109, 117}, {109, 117, 582, 366}, false);
    EXPECT_TRUE(showsNotice(withNotice));
    EXPECT_FALSE(shows(withNotice, CourseScreen::mainMenu));
}

}  // namespace
}  // namespace e2e
