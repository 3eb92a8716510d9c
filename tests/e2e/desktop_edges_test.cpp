// The program at the edges of the desktop: no display to open, screens of
// different sizes, a window that remembers nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

using platform::Image;
using platform::Rect;

// A file that cannot be opened gives an empty string, just as an empty file does, so callers that
// expect text must check for emptiness first.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A display number that no server has taken.
std::string freeDisplay() {
    // A number counts as free only when both its socket and its lock file are missing. With a
    // socket for 90 and only a lock for 91, the answer is ":92".
    for (int n = 90; n < 1000; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        struct stat st{};
        if (stat(socket.c_str(), &st) != 0 && stat(lock.c_str(), &st) != 0) return ":" + std::to_string(n);
    }
    throw std::runtime_error("no free display number");
}

struct NoDisplayCase {
    const char* name;
    bool freeDisplay;  // DISPLAY names a display that no server answers
    std::vector<std::string> empty;  // variables set but empty
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the struct's bytes.
void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }

class WithoutADisplay : public ::testing::TestWithParam<NoDisplayCase> {};

// One line of Polish that names the display it tried and says what to do,
// with no words of a library; and the program ends rather than running where
// nobody sees it.
TEST_P(WithoutADisplay, SaysSoInOneLineOfPolishAndFails) {
    const NoDisplayCase c = GetParam();
    const std::filesystem::path dir = testArtifacts();
    // Kept in a variable because the expected message below must quote the very number given to
    // the program; a second search could find another one.
    const std::string display = c.freeDisplay ? freeDisplay() : std::string();
    ChildOptions o;
    // SDL's disk driver writes the sound to a file, so a machine without a sound device adds no
    // message of its own to the error output.
    o.environment = {{"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}, {"SDL_AUDIODRIVER", "disk"},
                     {"SDL_DISKAUDIOFILE", (dir / "audio.raw").string()},
                     {"ASAN_OPTIONS", sanitizerOptions()}};
    // A variable listed as empty goes to the program through emptyVariables alone. In the "empty"
    // case DISPLAY and WAYLAND_DISPLAY leave this map; SDL_VIDEODRIVER was never in it, and
    // erasing it does nothing.
    for (const std::string& name : c.empty) o.environment.erase(name);
    o.emptyVariables = c.empty;
    o.standardError = dir / "stderr.txt";
    const int status = runToEnd({programPath().string()}, o, 60s);
    const std::string said = readText(dir / "stderr.txt");
    EXPECT_NE(status, 0);
    ASSERT_FALSE(said.empty());
    // The whole output is compared, up to its single newline, so one extra line from a library
    // fails the test too. The "unset" and "empty" cases share the second message: an empty DISPLAY
    // counts as no display.
    if (c.freeDisplay)
        EXPECT_EQ(said, "wirsk: Nie można otworzyć okna programu: ekran „DISPLAY=" + display +
                            "” nie odpowiada. Sprawdź, czy ten ekran działa i czy wolno z niego korzystać (np. xhost, "
                            "XAUTHORITY), a potem uruchom program ponownie.\n");
    else
        EXPECT_EQ(said, "wirsk: Nie można otworzyć okna programu: nie ma ekranu graficznego (zmienne DISPLAY i "
                        "WAYLAND_DISPLAY nie są ustawione). Uruchom program z pulpitu graficznego albo wskaż ekran, np. "
                        "DISPLAY=:0.\n");
    // After a failure the folder stays, with the program's stderr.txt in it for inspection.
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Display, WithoutADisplay,
    ::testing::Values(NoDisplayCase{"free", true, {}}, NoDisplayCase{"unset", false, {}},
                      NoDisplayCase{"empty", false, {"DISPLAY", "WAYLAND_DISPLAY"}},
                      NoDisplayCase{"freeWithTheDriversEmpty", true, {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}},
                      NoDisplayCase{"unsetWithTheVideoDriverEmpty", false, {"SDL_VIDEODRIVER"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The literals join into one line with one newline at its end, and the test compares it exactly.
constexpr const char* kNoSoundDevice =
    "wirsk: Nie można otworzyć urządzenia dźwiękowego, więc program działa bez dźwięku. Sprawdź, czy głośniki lub "
    "słuchawki są podłączone i czy działa serwer dźwięku (PipeWire albo PulseAudio), a potem uruchom program "
    "ponownie.\n";

// Without a sound device the course says so once, in Polish, and runs on.
TEST(WithoutASoundDevice, SaysSoOnceInPolishAndTheCourseRuns) {
    // SDL has no driver of this name, so opening the sound device fails on every machine, whatever
    // hardware it has.
    CourseRun run({.environment = {{"SDL_AUDIODRIVER", "no-such-driver"}}});
    run.click({68, 118});  // POMOC: a click cue that nobody hears, then the panel
    run.waitForDesktop("the notice panel", [](const Image& d) { return showsNotice(d); });
    // Read only once the panel is up, after the click has asked for its cue, so a message repeated
    // for each sound would show here.
    const std::string said = run.programErrors();
    EXPECT_EQ(said, kNoSoundDevice) << "once, in the user's words, not the library's";
}

// The scale is the smaller of width / 800 and height / 600, rounded down: 1600 x 1240 gives min(2,
// 2) = 2, while 1280 x 1024 gives 1 although 1.6 would fit.
struct ScreenCase {
    int width, height, scale;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class ScreenSizes : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenSizes, TheWindowIsTheLargestWholeMultipleThatFitsAndScalesCrisply) {
    const ScreenCase c = GetParam();
    CourseRun run({.screen = {c.width, c.height}});
    const Rect w = run.window();
    EXPECT_EQ(w.width, 800 * c.scale);
    EXPECT_EQ(w.height, 600 * c.scale);
    // The intersection equals the window only if no edge of it lies off the screen.
    EXPECT_TRUE(Rect({0, 0, c.width, c.height}).intersected(w) == w) << "the window does not fit the screen";

    // Each desktop pixel is a square of scale x scale screen pixels of its own colour.
    const Image shot = run.screenshot();
    const Image& menu = picture("main_menu");
    // Counts screen pixels, not desktop pixels: at scale 3 one wrong desktop pixel can add up to
    // nine.
    int blurred = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // These two areas are left out of the comparison. They are given in desktop
            // coordinates, so they cover the same part of the picture at every scale.
            if (Rect{592, 88, 40, 94}.contains({x, y}) || Rect{48, 580, 39, 16}.contains({x, y})) continue;
            // At scale 2, desktop pixel (10, 5) must fill the screen pixels 20 to 21 across and 10
            // to 11 down from the window's corner. The mask drops the top byte, so only the colour
            // is compared.
            for (int dy = 0; dy < c.scale; ++dy)
                for (int dx = 0; dx < c.scale; ++dx)
                    blurred += (shot.at(w.left + x * c.scale + dx, w.top + y * c.scale + dy) & 0xFFFFFFu) !=
                               (menu.at(x, y) & 0xFFFFFFu);
        }
    }
    EXPECT_EQ(blurred, 0) << "screen pixels that are not their desktop pixel's colour";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizes,
                         ::testing::Values(ScreenCase{800, 600, 1}, ScreenCase{1280, 1024, 1},
                                           ScreenCase{1600, 1240, 2}, ScreenCase{2400, 1840, 3}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the spaced form that PrintTo writes would not do here.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(Window, RemembersNothingBetweenRuns) {
    CourseRun run({.screen = {1600, 1240}});
    // The window must start at double size; otherwise the same width after the restart would prove
    // nothing.
    ASSERT_EQ(run.window().width, 1600);
    run.resizeWindow(1000, 700);
    const auto until = std::chrono::steady_clock::now() + 30s;
    // The resize takes effect some time after the request, so the width is polled every 50 ms for
    // up to 30 s.
    while (run.window().width != 1000) {
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "the window was not resized";
        std::this_thread::sleep_for(50ms);
    }
    run.click({71, 198});  // WYJŚCIE
    // The program must end by its own exit, with the window still at its changed size, so that it
    // had its chance to save that size.
    ASSERT_EQ(run.waitForExit(), 0);

    // Started again through the same CourseRun. The window must be back at 2 x 800 by 2 x 600, not
    // 1000 x 700, and both folders must still be empty.
    run.startProgram();
    EXPECT_EQ(run.window().width, 1600);
    EXPECT_EQ(run.window().height, 1200);
    EXPECT_TRUE(std::filesystem::is_empty(run.workFolder()));
    EXPECT_TRUE(std::filesystem::is_empty(run.homeFolder()));
}

}  // namespace
}  // namespace e2e
