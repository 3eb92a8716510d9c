// Faults that come from outside the course: a standard error that nobody
// reads any more, and a display that goes away under the running course.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

using platform::Image;
using Clock = std::chrono::steady_clock;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// `wirsk 2>&1 | head -0`: the program's first line (the sound device that
// cannot be opened) goes into a pipe without a reader. The course goes on as
// if the line had been read, and still ends as asked.
TEST(ClosedStandardError, TheCourseOutlivesALineNobodyReads) {
    RunOptions options;
    options.standardErrorUnread = true;
    options.environment["SDL_AUDIODRIVER"] = "no-such-driver";
    CourseRun run(options);
    run.click({545, 246});  // the first section title
    run.waitForDesktop("the section screen", [](const Image& d) { return shows(d, CourseScreen::section); });
    run.signal(SIGTERM);
    EXPECT_EQ(run.waitForExit(3s), 0);
}

enum class Underway { restingMenu, videoLesson };

struct LostDisplayCase {
    const char* name;
    Underway underway;
    bool wayland;
};

void PrintTo(const LostDisplayCase& c, std::ostream* os) { *os << c.name; }

class LostDisplay : public ::testing::TestWithParam<LostDisplayCase> {};

// The X server or the Wayland compositor killed under the course: the
// program ends within a second, with status 1 and one line of its own, none
// of Xlib's.
TEST_P(LostDisplay, EndsTheCourseAtOnceWithOneLineOfItsOwn) {
    // Sound through a driver that says nothing on standard error.
    RunOptions options;
    options.environment["SDL_AUDIODRIVER"] = "dummy";
    options.wayland = GetParam().wayland;
    if (options.wayland) options.screen = {1024, 768};
    CourseRun run(options);
    const std::string display = options.wayland ? "WAYLAND_DISPLAY=wayland-e2e" : "DISPLAY=" + run.display();
    if (GetParam().underway == Underway::videoLesson) {
        run.click({71, 517});  // the logo: lesson 1, whose video plays at once
        if (options.wayland) run.parkPointer();  // its picture off the screen looked at
        run.waitForDesktop("lesson 1", [](const Image& d) { return shows(d, CourseScreen::videoLesson); });
    }
    // What was said before (the Wayland library's notes on decorations) is not looked at.
    const std::size_t before = run.programErrors().size();
    const auto lost = Clock::now();
    run.loseDisplay();
    const int status = run.waitForExit(3000ms);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lost);
    EXPECT_EQ(status, 1);
    EXPECT_LT(took.count(), 1000) << "the course took " << took.count() << " ms to end";
    const std::vector<std::string> lines = linesOf(run.programErrors().substr(before));
    ASSERT_EQ(lines.size(), 1u) << run.programErrors();
    EXPECT_EQ(lines[0].rfind("wirsk: Ekran „" + display + "” przestał działać", 0), 0u) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Moments, LostDisplay,
                         ::testing::Values(LostDisplayCase{"OverTheRestingMainMenu", Underway::restingMenu, false},
                                           LostDisplayCase{"WhileAVideoPlays", Underway::videoLesson, false},
                                           LostDisplayCase{"WaylandOverTheRestingMainMenu", Underway::restingMenu,
                                                           true},
                                           LostDisplayCase{"WaylandWhileAVideoPlays", Underway::videoLesson, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
