// The program's window on the desktop: the whole desktop stays in view
// whatever the window system does with it (full screen with a window manager,
// full screen without one, a window made too small), and a program at rest
// sleeps: on a screen without timers, with no sound left to play, none of
// its threads wakes.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "assets/assets.h"
#include "platform/graphics/picture_decoder.h"
#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

// Waits until the screen shows the whole main menu in the program's window,
// at whatever size that window has now.
void waitForWholeMenu(CourseRun& run, const std::string& what) {
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (!showsMainMenuOnScreen(run.screenshot(), run.viewport())) {
        if (std::chrono::steady_clock::now() > until) run.fail("the screen did not show the whole main menu " + what);
        std::this_thread::sleep_for(100ms);
    }
}

TEST(DesktopInView, FullScreenWithoutAWindowManagerAndBackKeepsTheWholeDesktopInView) {
    // Nobody carries out the full-screen request: the window keeps its size,
    // and the picture must keep following it.
    CourseRun run({.screen = {1280, 1024}});
    waitForWholeMenu(run, "at the start");
    run.move({400, 100});
    run.key("F11");
    std::this_thread::sleep_for(1s);
    waitForWholeMenu(run, "after F11");
    run.move({400, 100});
    run.key("alt+Return");
    std::this_thread::sleep_for(1s);
    waitForWholeMenu(run, "back from the full screen");
}

TEST(DesktopInView, FullScreenWithAWindowManagerFillsTheScreenAndComesBack) {
    CourseRun run({.screen = {1280, 1024}, .windowManager = true});
    run.move({400, 100});
    run.key("F11");
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (run.window().width != 1280 || run.window().height != 1024) {
        if (std::chrono::steady_clock::now() > until) run.fail("the window did not cover the screen");
        std::this_thread::sleep_for(50ms);
    }
    // 1.6 times: sharp-bilinear, centred, black above and below.
    waitForWholeMenu(run, "on the full screen");
    const platform::Image shot = run.screenshot();
    EXPECT_EQ(shot.at(640, 5) & 0xFFFFFFu, 0u);
    EXPECT_EQ(shot.at(640, 1018) & 0xFFFFFFu, 0u);
    run.move({400, 100});
    run.key("alt+Return");
    waitForWholeMenu(run, "back in its window");
    EXPECT_EQ(run.window().width, 800);
}

TEST(Window, CarriesTheProgramsIconOnceTheMainMenuShows) {
    // The icon is given after the first picture, not before it: it still
    // comes, whole.
    CourseRun run;
    const auto window = run.x().windowOf(run.program().pid());
    ASSERT_TRUE(window);
    const platform::Image icon = run.x().icon(*window);
    const platform::Image expected = platform::decodePng(assets::png("icon32"), "icon32");
    ASSERT_EQ(icon.width(), expected.width());
    ASSERT_EQ(icon.height(), expected.height());
    EXPECT_TRUE(icon == expected);
}

TEST(DesktopInView, CannotBeMadeSmallerThan400By300) {
    CourseRun run;
    run.resizeWindow(200, 120);
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (run.window().width != 400 || run.window().height != 300) {
        if (std::chrono::steady_clock::now() > until)
            run.fail("the window is " + std::to_string(run.window().width) + " x " +
                     std::to_string(run.window().height) + ", not 400 x 300");
        std::this_thread::sleep_for(50ms);
    }
    waitForWholeMenu(run, "at half the size");
}

TEST(AtRest, ABlinkTickSendsTheDisplayTheArrowAlone) {
    // The main menu's arrow blinks twice a second; each tick changes its
    // 40 x 94 pixels, and only those go to the display.
    CourseRun run;
    const auto window = run.x().windowOf(run.program().pid());
    ASSERT_TRUE(window);
    std::this_thread::sleep_for(3s);
    const std::vector<platform::Rect> drawn = run.x().drawnInto(*window, 2500ms);
    const platform::Rect arrow{592, 88, 40, 94};
    long pixels = 0;
    for (const platform::Rect& r : drawn) {
        EXPECT_EQ(r.intersected(arrow), r) << r.left << "," << r.top << " " << r.width << " x " << r.height;
        pixels += static_cast<long>(r.width) * r.height;
    }
    // Four or five ticks in 2.5 s, never more than the arrow each.
    EXPECT_GE(pixels, 4L * 40 * 94);
    EXPECT_LE(pixels, 6L * 40 * 94);
}

// Context switches of all the process's threads so far: each sleep that ends
// is one.
long contextSwitches(pid_t pid) {
    long total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            std::istringstream in(line);
            std::string key;
            long n = 0;
            if (in >> key >> n && key.find("ctxt_switches") != std::string::npos) total += n;
        }
    }
    return total;
}

TEST(AtRest, OnAScreenWithoutTimersNoThreadWakes) {
    CourseRun run;
    const ReferenceSound klik = referenceSound(mediaFolder() / "klik.wav");
    // The first section: its cue ends the arrow's blink, and the section
    // screen has no timer of its own.
    const std::uint64_t before = run.audio().frames();
    run.click({545, 246});
    run.waitForSound(klik, before);
    run.waitForDesktop("the first section", [](const platform::Image& d) { return shows(d, CourseScreen::section); });
    // The blink's last tick and the cue's end are behind us.
    std::this_thread::sleep_for(2s);
    const long start = contextSwitches(run.program().pid());
    std::this_thread::sleep_for(10s);
    const long woken = contextSwitches(run.program().pid()) - start;
    // A few are allowed for the X connection.
    EXPECT_LE(woken, 5) << "context switches in 10 s at rest";
    if (woken > 5) {
        for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(run.program().pid()) + "/task")) {
            std::ifstream comm(task.path() / "comm");
            std::string name;
            std::getline(comm, name);
            std::ifstream status(task.path() / "status");
            std::string line, switches;
            while (std::getline(status, line))
                if (line.find("ctxt_switches") != std::string::npos) switches += line + " ";
            std::cerr << name << ": " << switches << "\n";
        }
    }
}

}  // namespace
}  // namespace e2e
