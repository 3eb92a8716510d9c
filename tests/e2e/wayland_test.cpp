// The course on a Wayland compositor (weston): it opens, draws the main menu
// pixel for pixel at the output's scale factor, takes the pointer and the
// keyboard, and goes to the full screen and back as on X11. With both
// DISPLAY and WAYLAND_DISPLAY set it opens on X11.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <thread>

#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

using platform::Image;
using platform::Rect;

struct OutputCase {
    const char* name;
    int scale;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class OnWayland : public ::testing::TestWithParam<OutputCase> {};

// The parked pointer's picture may show in the screen's last corner.
constexpr Rect kPointerCorner{788, 588, 12, 12};

TEST_P(OnWayland, TheCourseRunsFromTheMainMenuToASectionAndToTheFullScreenAndBack) {
    const int scale = GetParam().scale;
    RunOptions options;
    options.wayland = true;
    options.outputScale = scale;
    options.screen = {1024 * scale, 768 * scale};
    CourseRun run(options);

    // The window is 800 x 600 of the output's units: at scale 2, 1600 x 1200
    // pixels, each desktop pixel a block of 2 x 2.
    const Rect window = run.window();
    EXPECT_EQ(window.width, 800 * scale);
    EXPECT_EQ(window.height, 600 * scale);
    EXPECT_TRUE(showsMainMenuOnScreen(run.screenshot(), run.viewport()))
        << "the main menu is not shown pixel for pixel";

    run.click({545, 246});  // the first section title
    run.parkPointer();
    run.waitForDesktop("the section screen", [](const Image& d) { return shows(d, CourseScreen::section); });

    const auto fullScreen = [&](bool full) {
        const Rect want = full ? Rect{0, 0, options.screen.width, options.screen.height} : window;
        for (int i = 0; i < 100 && !(run.window().width == want.width && run.window().height == want.height); ++i)
            std::this_thread::sleep_for(50ms);
        const Rect now = run.window();
        EXPECT_EQ(now.width, want.width) << (full ? "full screen" : "back in the window");
        EXPECT_EQ(now.height, want.height) << (full ? "full screen" : "back in the window");
        EXPECT_EQ(scaledMismatches(run.screenshot(), run.viewport(), picture("section"), {kPointerCorner}), 0)
            << (full ? "the section screen on the full screen" : "the section screen back in the window");
    };
    run.key("F11");
    fullScreen(true);
    run.key("F11");
    fullScreen(false);

    run.signal(SIGTERM);
    EXPECT_EQ(run.waitForExit(3s), 0) << run.programErrors();
    EXPECT_EQ(run.programErrors().find("Sanitizer"), std::string::npos) << run.programErrors();
}

INSTANTIATE_TEST_SUITE_P(Outputs, OnWayland,
                         ::testing::Values(OutputCase{"AtScaleOne", 1}, OutputCase{"AtScaleTwo", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A session with both an X server and a Wayland compositor: the course opens
// its window on the X server, as it always did.
TEST(BothDisplays, TheCourseOpensOnX11) {
    RunOptions options;
    options.wayland = true;
    options.keepX11Display = true;
    CourseRun run(options);  // finds the program's window through the X server
    EXPECT_TRUE(run.x().windowOf(run.program().pid()).has_value());
}

}  // namespace
}  // namespace e2e
