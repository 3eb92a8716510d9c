/*
 * Runs the real program on an X server of its own, optionally inside a Wayland compositor, and
 * drives it as a user would. The constructor brings up the display, the pointer and the sound
 * capture, then startProgram launches the program and waits for its main menu. Tests speak in
 * points of the 800 x 600 desktop: input is mapped to the screen through viewport() and sent with
 * xdotool, and screenshots are mapped back the same way. The waits poll until a condition holds,
 * and on a timeout or an early end of the program they go through fail(), which throws with the
 * evidence. The comparison functions at the end judge such pictures against the program's own
 * artwork.
 */
#include "tests/e2e/course_run.h"

#include "platform/sdl/desktop_scaler.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <signal.h>

#include "assets/assets.h"
#include "platform/graphics/picture_decoder.h"
#include "tests/e2e/screenshot.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
using platform::Point;
using platform::Rect;

// The size of the course's own desktop. Points and rectangles are in these coordinates unless they
// are named as being on the screen.
constexpr int kDesktopWidth = 800;
constexpr int kDesktopHeight = 600;

// A file that cannot be opened reads as empty text, so error reports can be put together before
// the program has written anything.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Steps back from the end one newline at a time and returns the whole text when there are too few.
// Otherwise the result begins with the newline it stopped at, and a newline that closes the text
// counts as one of the steps.
std::string lastLines(const std::string& text, int count) {
    std::size_t at = text.size();
    for (int n = 0; n <= count && at > 0; ++n) {
        const std::size_t nl = text.rfind('\n', at - 1);
        if (nl == std::string::npos) return text;
        if (n < count) at = nl;
    }
    return text.substr(at);
}

}  // namespace

std::filesystem::path programPath() { return WIRSK_E2E_PROGRAM; }
std::filesystem::path mediaFolder() { return WIRSK_E2E_MEDIA_DIR; }
std::filesystem::path windowManagerPath() { return WIRSK_E2E_WINDOW_MANAGER; }
std::string sanitizerOptions() {
    // Leaks are looked for by the tests on the headless backend. Under X11,
    // SDL starts D-Bus (for the input method), whose process-wide state, partly
    // allocated through the sanitizer's own interceptors, cannot be told from a
    // leak of the course's; errors of every other kind still end the program.
    return "detect_leaks=0:abort_on_error=0:halt_on_error=1";
}

namespace {

// The files of FFmpeg's libraries the program would open by their sonames.
std::vector<std::filesystem::path> ffmpegLibraries() {
    std::vector<std::filesystem::path> found;
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu", "/lib/x86_64-linux-gnu", "/usr/lib", "/lib"})
        for (const char* soname : {"libavformat.so.59", "libavcodec.so.59", "libavutil.so.57", "libswscale.so.6",
                                   "libswresample.so.4"}) {
            const std::filesystem::path library = std::filesystem::path(folder) / soname;
            std::error_code ec;
            // The links are resolved because the mount has to cover the real file. Where /lib is
            // itself a link to /usr/lib, the same file is listed more than once.
            if (std::filesystem::exists(library, ec)) found.push_back(std::filesystem::canonical(library, ec));
        }
    return found;
}

// How to start a program in a mount namespace of its own: as root directly,
// otherwise as root of a user namespace.
std::vector<std::string> namespacePrefix() {
    // Private propagation keeps the mounts from spreading to the rest of the system; they vanish
    // with the last process in the namespace. The closing "--" ends unshare's own options, so
    // callers append the command straight after it.
    std::vector<std::string> prefix{"unshare"};
    if (::geteuid() != 0) prefix.push_back("--map-root-user");
    for (const char* a : {"--mount", "--propagation", "private", "--"}) prefix.push_back(a);
    return prefix;
}

// The program, started with `folder` bound over its media folder. The shell
// execs the program, so its process stays the one the test started.
std::vector<std::string> withMediaFolder(const std::filesystem::path& folder, bool asNobody, bool withoutFfmpeg) {
    std::vector<std::string> argv = namespacePrefix();
    // The change of user comes last in the script, because the mounts before it need root.
    const std::string exec = asNobody ? "exec setpriv --reuid=65534 --regid=65534 --clear-groups -- \"$2\""
                                      : "exec \"$2\"";
    // An empty /dev/null over a library makes loading it fail as if it were damaged or absent. The
    // mounts are joined with &&, so if one fails the program is not started at all.
    std::string hide;
    if (withoutFfmpeg)
        for (const std::filesystem::path& library : ffmpegLibraries())
            hide += "mount --bind -- /dev/null '" + library.string() + "' && ";
    // After "-c" and the script, the shell takes the next arguments as $0, $1 and $2: the
    // replacement folder, the media folder and the program. Passed this way, they need no quoting
    // inside the script.
    for (const std::string& a : {std::string("/bin/sh"), std::string("-c"),
                                 "mount --bind -- \"$0\" \"$1\" && " + hide + exec, folder.string(),
                                 mediaFolder().string(), programPath().string()})
        argv.push_back(a);
    return argv;
}

}  // namespace

bool mediaFolderCanBeSwapped() {
    // Tried out once per test process and remembered. The trial binds the media folder over itself
    // in a namespace of its own, so nothing outside changes.
    static const bool possible = [] {
        std::vector<std::string> argv = namespacePrefix();
        for (const char* a : {"/bin/sh", "-c", "mount --bind -- \"$0\" \"$0\""}) argv.push_back(a);
        argv.push_back(mediaFolder().string());
        // runToEnd throws when unshare is not installed or the trial overruns; both count as "not
        // possible".
        try {
            return runToEnd(argv, {}, 10s) == 0;
        } catch (const std::exception&) {
            return false;
        }
    }();
    return possible;
}

std::filesystem::path testArtifacts() {
    std::string name = "outside-a-test";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        // Parameterised tests have slashes in their names, such as "Sizes/Window.Fits/0", which
        // would otherwise turn into nested folders.
        name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
    }
    const std::filesystem::path dir = std::filesystem::path(WIRSK_E2E_ARTIFACTS) / name;
    // The folder is emptied on each call, so a second CourseRun in the same test removes what the
    // first one left there.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The order matters: the window manager, the X connection and the compositor need the server, and
// startProgram needs audio_ for the name of the sound file.
CourseRun::CourseRun(RunOptions options)
    : options_(options), artifacts_(testArtifacts()), work_(artifacts_ / "work"), home_(artifacts_ / "home") {
    std::filesystem::create_directories(work_);
    std::filesystem::create_directories(home_);
    // A compositor's output has a row of the X screen below it (see WaylandCompositor).
    server_ = std::make_unique<XServer>(
        options.wayland ? ScreenSize{options.screen.width, options.screen.height + 1} : options.screen, artifacts_);
    if (options.windowManager)
        server_->startWindowManager(options.windowManagerProgram.empty() ? windowManagerPath()
                                                                         : options.windowManagerProgram);
    x_ = std::make_unique<XDisplay>(display());
    x_->learnCursors();
    if (options.wayland) {
        compositor_ = std::make_unique<WaylandCompositor>(*server_, options.screen, options.outputScale, artifacts_);
        // Up once its desktop shows nothing but the background, with the
        // pointer (which the compositor draws into its output) come in and
        // parked in the corner.
        const ScreenSize s = options.screen;
        // The pointer's picture is drawn near the bottom right corner, so a square there is left
        // out of the check. On an 800 x 600 output at scale 1 that is x from 736 and y from 536.
        const int corner = 64 * options.outputScale;
        const auto settled = [&] {
            const platform::Image shot = x_->capture({0, 0, s.width, s.height});
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x)
                    if ((x < s.width - corner || y < s.height - corner) &&
                        (shot.at(x, y) & 0xFFFFFFu) != (WaylandCompositor::kBackground & 0xFFFFFFu))
                        return false;
            return true;
        };
        const auto until = Clock::now() + 60s;
        // The pointer is led in and out again on each round, because moves made before weston's
        // window was up tell it nothing.
        for (;;) {
            parkPointer();
            moveOnScreen({s.width / 2, s.height / 2});
            parkPointer();
            std::this_thread::sleep_for(50ms);
            if (settled()) break;
            if (Clock::now() > until)
                throw std::runtime_error(
                    "weston shows no plain desktop, or not the pointer where it is (see weston.log)");
        }
        // The keyboard goes to weston's window wherever the pointer is.
        if (!x_->focusWindowAt({0, 0})) throw std::runtime_error("weston shows no window on the X server");
    }
    // A recording named in the options is read where it is; otherwise the program is made to write
    // one among the artifacts.
    audio_ = std::make_unique<AudioCapture>(options.soundRecording.empty() ? artifacts_ / "audio.raw"
                                                                           : options.soundRecording);
    if (options.startProgram) startProgram();
}

CourseRun::~CourseRun() {
    // fail() throws, and while that exception unwinds the stack GoogleTest has not yet recorded a
    // failure, so both signs are needed. On failure the artifacts stay for inspection.
    const bool failed = std::uncaught_exceptions() > 0 || ::testing::Test::HasFailure();
    // Taken down in the reverse order of their dependence: the program before the display it draws
    // on, and the X connection before its server, since Xlib ends the process when a connection is
    // lost.
    program_.reset();
    compositor_.reset();
    x_.reset();
    server_.reset();
    if (failed) {
        if (!lastScreenshot_.empty()) savePpm(lastScreenshot_, artifacts_ / "last-screen.ppm");
    } else {
        std::error_code ec;
        // The error code keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(artifacts_, ec);
    }
}

// May be called again to restart the program on the same display and home folder. In the
// environment an empty value means "unset" to ChildProcess, so WAYLAND_DISPLAY is hidden from the
// program unless a compositor is used.
void CourseRun::startProgram() {
    ChildOptions o;
    o.environment = {
        {"DISPLAY", display()},
        {"HOME", home_.string()},
        {"WAYLAND_DISPLAY", ""},
        {"ASAN_OPTIONS", sanitizerOptions()},
    };
    if (options_.soundRecording.empty()) {
        o.environment["SDL_AUDIODRIVER"] = "disk";
        o.environment["SDL_DISKAUDIOFILE"] = audio_->file().string();
    } else {
        // The sound is recorded elsewhere, so the test's own setting is removed and SDL chooses
        // its driver itself.
        o.environment["SDL_AUDIODRIVER"] = "";
    }
    if (compositor_) {
        o.environment["WAYLAND_DISPLAY"] = compositor_->socket();
        o.environment["XDG_RUNTIME_DIR"] = compositor_->runtimeFolder().string();
        // Without an X display the program cannot fall back to X11 unnoticed when its Wayland
        // connection does not work.
        if (!options_.keepX11Display) o.environment["DISPLAY"] = "";
    }
    // Applied last, so a test can override each of the settings above.
    for (const auto& [name, value] : options_.environment) o.environment[name] = value;
    o.workingDirectory = work_;
    o.standardOutput = artifacts_ / "program.out";
    o.standardError = artifacts_ / "program.err";
    // An earlier program is stopped before its files are made anew, and its window is forgotten so
    // that it is not taken for the new one.
    window_.reset();
    program_.reset();
    if (options_.asNobody) {
        // The sound file is the one file the program writes to: made for it.
        std::ofstream{audio_->file()};
        // Gives read and write to everyone (0666), because the program runs under another user id
        // than the test that owns the file.
        std::filesystem::permissions(audio_->file(), std::filesystem::perms::all & ~std::filesystem::perms::owner_exec &
                                                         ~std::filesystem::perms::group_exec & ~std::filesystem::perms::others_exec);
    }
    std::optional<int> unread;
    // The reading end is closed before the program starts, so its writes to standard error meet a
    // pipe without a reader.
    if (options_.standardErrorUnread) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) fail("cannot make a pipe for the program's standard error");
        ::close(fds[0]);
        unread = fds[1];
        o.standardErrorDescriptor = fds[1];
    }
    // Closes the test's writing end when startProgram is left, by return or by exception; the
    // child has a duplicate of its own.
    struct CloseAfter {
        std::optional<int>& fd;
        ~CloseAfter() {
            if (fd) ::close(*fd);
        }
    } closeAfter{unread};
    // asNobody and withoutFfmpeg change the command only together with a media folder, since they
    // are part of the script that mounts it.
    program_.emplace(options_.mediaFolder.empty() ? std::vector<std::string>{programPath().string()}
                                                  : withMediaFolder(options_.mediaFolder, options_.asNobody,
                                                                    options_.withoutFfmpeg),
                     o);
    const auto until = Clock::now() + 60s;
    // The window is looked up by process id. That also works with a swapped media folder, because
    // unshare, the shell and setpriv replace themselves by exec and keep the pid. On Wayland this
    // loop is skipped and window() below does the waiting.
    while (!window_ && !onWayland()) {
        ensureRunning("waiting for its window");
        window_ = x_->windowOf(program_->pid());
        if (!window_) {
            if (Clock::now() > until) fail("the program's window did not appear");
            std::this_thread::sleep_for(50ms);
        }
    }
    window();
    waitForDesktop("the main menu after the start", [](const platform::Image& d) {
        return shows(d, CourseScreen::mainMenu);
    });
}

std::string CourseRun::programErrors() const { return readText(artifacts_ / "program.err"); }

// Ends in a throw, and callers rely on that: waitForExit, for one, reads its status right after
// the check that calls this.
void CourseRun::fail(const std::string& what) {
    if (!lastScreenshot_.empty()) savePpm(lastScreenshot_, artifacts_ / "last-screen.ppm");
    throw std::runtime_error(what + "\n--- the program's standard error (last lines) ---\n" +
                             lastLines(programErrors(), 15) + "\n--- left in " + artifacts_.string());
}

// Called inside the waiting loops, so that a crash is reported at once with its status and not as
// a timeout much later.
void CourseRun::ensureRunning(const std::string& during) {
    if (!program_) fail("the program was not started (" + during + ")");
    if (!program_->running())
        fail("the program ended with status " + std::to_string(program_->status().value_or(-1)) + " while " + during);
}

// Finds the window by colour: whatever differs from the compositor's background belongs to it or
// to the pointer. A column or row counts with more than 100 such pixels. The result is empty when
// there is no such column or row.
Rect CourseRun::waylandWindow(const platform::Image& shot) {
    // Columns and rows with more of the window than the pointer's picture
    // could cover.
    constexpr int kMore = 100;
    const auto background = WaylandCompositor::kBackground & 0xFFFFFFu;
    const ScreenSize output = compositor_->output();
    const int width = std::min(shot.width(), output.width), height = std::min(shot.height(), output.height);
    std::vector<int> columns(static_cast<std::size_t>(width)), rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((shot.at(x, y) & 0xFFFFFFu) != background) {
                ++columns[static_cast<std::size_t>(x)];
                ++rows[static_cast<std::size_t>(y)];
            }
    const auto first = [](const std::vector<int>& v) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] > kMore) return static_cast<int>(i);
        return -1;
    };
    // Returns one past the last such index, so a window over columns 50 to 849 gives 850 - 50 =
    // 800 as its width.
    const auto last = [](const std::vector<int>& v) {
        for (std::size_t i = v.size(); i > 0; --i)
            if (v[i - 1] > kMore) return static_cast<int>(i);
        return -1;
    };
    const int left = first(columns), top = first(rows);
    if (left < 0 || top < 0) return {};
    return {left, top, last(columns) - left, last(rows) - top};
}

// Waits until there is a window and returns its place on the screen. Under X11 it also refreshes
// window_, which is why resizeWindow and requestClose call it and ignore the result. On Wayland
// window_ stays empty.
Rect CourseRun::window() {
    if (onWayland()) {
        const auto until = Clock::now() + 30s;
        for (;;) {
            ensureRunning("looking for its window");
            const ScreenSize s = compositor_->output();
            if (const Rect r = waylandWindow(x_->capture({0, 0, s.width, s.height})); !r.empty()) return r;
            if (Clock::now() > until) fail("the program shows no window on the compositor");
            std::this_thread::sleep_for(50ms);
        }
    }
    // SDL may replace its window while it starts (for a renderer of another
    // kind): follow the program to the window it shows now.
    const auto until = Clock::now() + 30s;
    for (;;) {
        // A remembered window that is gone has no geometry, and the search by process id starts
        // again.
        if (window_)
            if (auto r = x_->geometry(*window_)) return *r;
        ensureRunning("looking for its window");
        window_ = x_->windowOf(program_->pid());
        if (!window_ && Clock::now() > until) fail("the program shows no window");
        if (!window_) std::this_thread::sleep_for(20ms);
    }
}

CourseRun::Viewport CourseRun::viewport() { return viewportOf(window()); }

CourseRun::Viewport CourseRun::viewportOf(Rect w) {
    // The backend shows the desktop as large as fits, with its aspect kept,
    // centred in the window.
    int vw = w.width, vh = w.height;
    // Compares the aspects by cross-multiplying, which avoids rounding. For 1920 x 1080, 1152000 >
    // 864000, so the width becomes 1080 * 800 / 600 = 1440, with bars of 240 at either side.
    if (static_cast<long long>(w.width) * kDesktopHeight > static_cast<long long>(w.height) * kDesktopWidth)
        vw = w.height * kDesktopWidth / kDesktopHeight;
    else
        vh = w.width * kDesktopHeight / kDesktopWidth;
    return {{w.left + (w.width - vw) / 2, w.top + (w.height - vh) / 2, vw, vh}};
}

namespace {
// The screen pixel nearest to the centre of desktop pixel `p` along one axis.
int centreOf(int p, int start, int extent, int size) {
    // The centre of pixel p lies at (p + 1/2) / size of the extent; doubling both sides keeps it
    // in whole numbers. With 800 pixels shown on 1440, p = 1 gives 3 * 1440 / 1600 = 2. At equal
    // sizes p maps to itself.
    return start + static_cast<int>((2LL * p + 1) * extent / (2LL * size));
}
}  // namespace

Point CourseRun::toScreen(Point p) {
    const Viewport v = viewport();
    return {centreOf(p.x, v.area.left, v.area.width, kDesktopWidth),
            centreOf(p.y, v.area.top, v.area.height, kDesktopHeight)};
}

// Waits for xdotool to end, so actions reach the X server in the order of the calls. It talks to
// the X server on Wayland too, where the compositor's window passes the input on.
void CourseRun::xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    ChildOptions o;
    o.environment["DISPLAY"] = display();
    o.standardError = artifacts_ / "xdotool.err";
    const int status = runToEnd(arguments, o, 30s);
    if (status != 0) fail("xdotool " + arguments.at(1) + " failed: " + readText(artifacts_ / "xdotool.err"));
}

void CourseRun::moveOnScreen(Point s) {
    xdotool({"mousemove", std::to_string(s.x), std::to_string(s.y)});
    // Waits until the server reports the new place, so that a button pressed next acts there. A
    // point outside the screen would not be reached and ends in the timeout.
    const auto until = Clock::now() + 10s;
    while (x_->pointer() != s) {
        if (Clock::now() > until) fail("the pointer did not move to " + std::to_string(s.x) + "," + std::to_string(s.y));
        std::this_thread::sleep_for(10ms);
    }
}

void CourseRun::parkPointer() {
    const ScreenSize s = compositor_ ? compositor_->output() : server_->screen();
    moveOnScreen({s.width - 1, s.height - 1});
    // Out of the compositor's window, to come in again with its place known.
    if (compositor_) moveOnScreen({s.width - 1, s.height});
}

// For X11 only, as it needs window_. It does not wait for the new size to take effect.
void CourseRun::resizeWindow(int width, int height) {
    window();
    xdotool({"windowsize", std::to_string(*window_), std::to_string(width), std::to_string(height)});
}

void CourseRun::move(Point p) { moveOnScreen(toScreen(p)); }

// Leaves the button down; a release at another point makes a drag.
void CourseRun::press(Point p, int button) {
    move(p);
    xdotool({"mousedown", std::to_string(button)});
}

void CourseRun::release(Point p, int button) {
    move(p);
    xdotool({"mouseup", std::to_string(button)});
}

// The button comes up where it went down. release() would look for the window and move the pointer
// again, although the press may already have changed the screen.
void CourseRun::click(Point p, int button) {
    press(p, button);
    xdotool({"mouseup", std::to_string(button)});
}

void CourseRun::key(const std::string& keysym) { xdotool({"key", keysym}); }

// The picture is also kept, so that fail() and the destructor can save what was last seen.
platform::Image CourseRun::screenshot() {
    lastScreenshot_ = takeScreenshot(display());
    return lastScreenshot_;
}

// Brings the shown desktop back to 800 x 600 by taking one screen pixel for each of its own,
// whatever the size of the window.
platform::Image CourseRun::desktop() {
    const platform::Image shot = screenshot();
    // On Wayland the window is looked for in this very shot. If it is not there the viewport is
    // empty and all samples fall on pixel 0,0, so a waiting caller sees a plain picture and tries
    // again.
    const Viewport v = onWayland() ? viewportOf(waylandWindow(shot)) : viewport();
    platform::Image out(kDesktopWidth, kDesktopHeight);
    for (int y = 0; y < kDesktopHeight; ++y) {
        const int sy = centreOf(y, v.area.top, v.area.height, kDesktopHeight);
        for (int x = 0; x < kDesktopWidth; ++x) {
            const int sx = centreOf(x, v.area.left, v.area.width, kDesktopWidth);
            // Parts of the window that lie off the screen come out black.
            out.at(x, y) = shot.bounds().contains({sx, sy}) ? shot.at(sx, sy) : platform::colors::black;
        }
    }
    return out;
}

// A quicker look than desktop(): it captures the viewport alone and samples just the wanted part.
// Offsets start at 0 because the captured picture begins at the viewport's corner. The area should
// lie within the desktop, and the result is not kept for fail().
platform::Image CourseRun::peek(Rect area) {
    const Viewport v = viewport();
    const platform::Image shown = x_->capture(v.area);
    platform::Image out(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
        const int sy = centreOf(area.top + y, 0, v.area.height, kDesktopHeight);
        for (int x = 0; x < area.width; ++x)
            out.at(x, y) = shown.at(centreOf(area.left + x, 0, v.area.width, kDesktopWidth), sy);
    }
    return out;
}

// Returns the very picture that passed the check, so a caller can examine it further without the
// screen having moved on. The check runs before the clock is read, so it is tried at least once.
platform::Image CourseRun::waitForDesktop(const std::string& what,
                                          const std::function<bool(const platform::Image&)>& check,
                                          std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    for (;;) {
        ensureRunning("waiting for " + what);
        platform::Image d = desktop();
        if (check(d)) return d;
        if (Clock::now() > until) {
            savePpm(d, artifacts_ / "desktop-at-timeout.ppm");
            fail("the screen did not show " + what + " within " + std::to_string(limit.count()) + " s");
        }
        std::this_thread::sleep_for(100ms);
    }
}

void CourseRun::waitForCursor(PointerShape shape, const std::string& where, std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    while (x_->cursorShape() != shape) {
        ensureRunning("waiting for the cursor");
        if (Clock::now() > until) {
            // Empty when the cursor on the screen is not one of the known shapes.
            const auto seen = x_->cursorShape();
            fail(std::string("the cursor ") + where + " is " + (seen ? toString(*seen) : "none of the program's") +
                 ", not the " + toString(shape));
        }
        std::this_thread::sleep_for(20ms);
    }
}

SoundMatch CourseRun::waitForSound(const ReferenceSound& sound, std::uint64_t from, double minimum,
                                   std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    constexpr std::size_t kWindow = 4800;
    std::uint64_t scanFrom = from;
    for (;;) {
        // Read before the search, so that frames arriving during it are not skipped by the step
        // below.
        const std::uint64_t written = audio_->frames();
        if (auto m = audio_->find(sound, scanFrom, minimum, kWindow)) return *m;
        // Any beginning before this point would have been found whole already.
        const std::size_t w = std::min(kWindow, sound.samples.size());
        // The next search keeps the last w frames, where a sound may have been half written. With
        // 48000 frames written and a window of 4800 it starts at 43200, which spares searching the
        // whole recording again.
        if (written > scanFrom + w) scanFrom = written - w;
        const bool ended = program_ && !program_->running();
        if (ended || Clock::now() > until)
            fail("the sound " + sound.name + " did not play" + (ended ? " before the program ended" : ""));
        std::this_thread::sleep_for(50ms);
    }
}

int CourseRun::waitForExit(std::chrono::seconds limit) { return waitForExit(std::chrono::milliseconds(limit)); }

// A status other than 0 is returned like 0, for the test to judge; running out of time is what
// fails. The program must have been started.
int CourseRun::waitForExit(std::chrono::milliseconds limit) {
    const auto status = program_->waitFor(limit);
    if (!status) fail("the program did not end within " + std::to_string(limit.count()) + " ms");
    return *status;
}

void CourseRun::requestClose() {
    window();
    x_->requestClose(*window_);
}

// Takes the display away under the running program. Under X11 x_ is gone afterwards, so input and
// looks at the screen are no longer possible, while waitForExit and programErrors still work.
void CourseRun::loseDisplay() {
    if (onWayland()) {
        compositor_->kill();
        return;
    }
    // The test's own connection goes first: Xlib would end the test with it.
    x_.reset();
    server_->kill();
}

// Goes to the program's process alone, not to its group as stop() does.
void CourseRun::signal(int number) {
    ensureRunning("about to be sent a signal");
    ::kill(program_->pid(), number);
}

const platform::Image& picture(const std::string& name) {
    // Pictures are decoded once, as the waits compare with them again and again. References stay
    // valid because a map does not move its entries when others are added.
    static std::map<std::string, platform::Image> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, platform::decodePng(assets::png(name), name)).first;
    return it->second;
}

// Counts differing pixels with the expected picture laid at `at`. The area and the exceptions are
// in coordinates of the shown picture. What falls outside either picture is not compared and does
// not count.
int mismatches(const platform::Image& shown, const platform::Image& expected, Point at, Rect area,
               std::initializer_list<Rect> except) {
    int count = 0;
    const Rect r = area.intersected(shown.bounds()).intersected({at.x, at.y, expected.width(), expected.height()});
    for (int y = r.top; y < r.bottom(); ++y) {
        for (int x = r.left; x < r.right(); ++x) {
            bool skip = false;
            for (const Rect& e : except) skip = skip || e.contains({x, y});
            if (skip) continue;
            const platform::Pixel want = expected.at(x - at.x, y - at.y);
            if (platform::alphaOf(want) != 255) continue;  // blended over what lies beneath
            if ((shown.at(x, y) & 0xFFFFFFu) != (want & 0xFFFFFFu)) ++count;
        }
    }
    return count;
}

const char* toString(CourseScreen screen) {
    switch (screen) {
        case CourseScreen::mainMenu: return "the main menu";
        case CourseScreen::section: return "the section screen";
        case CourseScreen::chapter: return "the chapter screen";
        case CourseScreen::index: return "the keyword index";
        case CourseScreen::videoLesson: return "the video lesson screen";
        case CourseScreen::tour: return "the screen tour";
    }
    return "?";
}

// Compares at the size on the screen instead of sampling back to 800 x 600: the picture is
// enlarged with the program's own scaler and must match pixel by pixel. This also shows errors in
// scaling that desktop() would pass over.
int scaledMismatches(const platform::Image& shot, CourseRun::Viewport v, const platform::Image& picture,
                     std::initializer_list<Rect> except) {
    const platform::sdl::DesktopScaler scaler(picture.width(), picture.height(),
                                              {0, 0, v.area.width, v.area.height});
    platform::Image expected(v.area.width, v.area.height);
    scaler.scale(picture, expected.bounds(), expected.pixels(), expected.width(), {0, 0});
    std::vector<Rect> skipped;
    // The exceptions are given in the picture's coordinates and are mapped to the screen in the
    // same way as the picture.
    for (const Rect& e : except) skipped.push_back(scaler.outputArea(e).translated(v.area.left, v.area.top));
    int count = 0;
    const Rect r = v.area.intersected(shot.bounds());
    for (int y = r.top; y < r.bottom(); ++y)
        for (int x = r.left; x < r.right(); ++x) {
            bool skip = false;
            for (const Rect& e : skipped) skip = skip || e.contains({x, y});
            if (!skip && (shot.at(x, y) & 0xFFFFFFu) != (expected.at(x - v.area.left, y - v.area.top) & 0xFFFFFFu))
                ++count;
        }
    // Pixels of the viewport off the screen count as wrong. With 10 of 800 columns outside, 480000
    // - 474000 adds 6000, so a window partly out of view cannot pass.
    return count + (v.area.width * v.area.height - r.width * r.height);
}

bool showsMainMenuOnScreen(const platform::Image& shot, CourseRun::Viewport v) {
    // Leaves out the same two areas as the main menu in shows(), and the two lists have to be kept
    // alike.
    return scaledMismatches(shot, v, picture("main_menu"), {{592, 88, 40, 94}, {48, 580, 39, 16}}) == 0;
}

// The tolerance is a number of pixels, not a difference in colour. Areas that change while a
// screen is up are left out, so a match says nothing about what they show.
bool shows(const platform::Image& desktop, CourseScreen screen, int tolerance) {
    const Rect all{0, 0, kDesktopWidth, kDesktopHeight};
    switch (screen) {
        case CourseScreen::mainMenu:
            // The blinking arrow and the PLAY label come and go.
            return mismatches(desktop, picture("main_menu"), {0, 0}, all, {{592, 88, 40, 94}, {48, 580, 39, 16}}) <=
                   tolerance;
        case CourseScreen::section: return mismatches(desktop, picture("section"), {0, 0}, all) <= tolerance;
        case CourseScreen::chapter: return mismatches(desktop, picture("chapter"), {0, 0}, all) <= tolerance;
        case CourseScreen::index:
            // The list in its box and the two arrows are drawn over the picture.
            return mismatches(desktop, picture("index"), {0, 0}, all,
                              {{272, 232, 369, 279}, {656, 232, 58, 53}, {656, 456, 58, 53}}) <= tolerance;
        // The video panel is among the areas left out, so this holds whatever frame is playing,
        // with captions or without.
        case CourseScreen::videoLesson:
            // Title band, video panel, PAUZA and the frame around NASTĘPNY change.
            return mismatches(desktop, picture("video_lesson"), {0, 0}, all,
                              {{155, 36, 650, 112}, {158, 118, 641, 481}, {23, 14, 88, 32}, {10, 95, 119, 39}}) <=
                   tolerance;
        case CourseScreen::tour:
            // Title band, PAUZA and WRÓĆ lie over the picture; no callout may.
            return mismatches(desktop, picture("tour"), {0, 0}, all,
                              {{155, 36, 643, 69}, {23, 14, 88, 32}, {28, 265, 86, 36}}) <= tolerance;
    }
    return false;
}

bool showsNotice(const platform::Image& desktop, int tolerance) {
    // 582 x 366, centred; its button is drawn over the picture.
    const Point at{(kDesktopWidth - 582) / 2, (kDesktopHeight - 366) / 2};
    return mismatches(desktop, picture("notice"), at, {at.x, at.y, 582, 366}, {{at.x + 496, at.y + 324, 75, 25}}) <=
           tolerance;
}

}  // namespace e2e
