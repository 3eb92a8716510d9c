#pragma once
// One run of the real program for an end-to-end test: an X server of its own
// (Xvfb), the program on it with its sound written to a file by SDL's disk
// audio driver, input through xdotool, screenshots through import, the cursor
// through XFixes. Everything started is stopped by the destructor, on every
// path out of the test; what the run left (X server log, the program's
// standard error, the sound, the last screenshot) stays in the test's
// artifact folder when the test fails.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/image.h"
#include "tests/e2e/audio_capture.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/wayland_compositor.h"
#include "tests/e2e/x_display.h"
#include "tests/e2e/x_server.h"

namespace e2e {

using namespace std::chrono_literals;

struct RunOptions {
    ScreenSize screen{800, 600};
    bool windowManager = false;
    // The window manager to run instead of the test's own (e.g. openbox).
    std::filesystem::path windowManagerProgram{};
    // Variables for the program on top of those the run sets (an empty value unsets).
    std::map<std::string, std::string> environment{};
    // Start the program (false: only the X server, for tests that start it themselves).
    bool startProgram = true;
    // A folder put in place of the media folder the program was built with,
    // in a mount namespace of the program's own (empty: the built one).
    std::filesystem::path mediaFolder{};
    // With mediaFolder, as root: the program runs as the user nobody, for
    // whom a file can be made unreadable.
    bool asNobody = false;
    // With mediaFolder: FFmpeg's libraries hidden from the program (each
    // covered by /dev/null in its mount namespace), as on a machine without them.
    bool withoutFfmpeg = false;
    // The program's standard error is a pipe whose reader has already gone
    // (`wirsk 2>&1 | head -0`); programErrors() then has nothing.
    bool standardErrorUnread = false;
    // The program on a Wayland compositor (weston) that fills the X server's
    // screen, with WAYLAND_DISPLAY and without DISPLAY; `screen` is then the
    // compositor's output in pixels, `outputScale` its scale factor.
    bool wayland = false;
    int outputScale = 1;
    // With wayland: DISPLAY names the X server as well, as in a desktop
    // session that runs X programs beside Wayland ones.
    bool keepX11Display = false;
    // The program plays through the sound server the environment names, and
    // its sound is read from this recording (empty: SDL's disk driver writes
    // it into the artifact folder).
    std::filesystem::path soundRecording{};
};

// Whether the program can be given a media folder of a test's own: a mount
// namespace can be made here (as root, or through a user namespace).
bool mediaFolderCanBeSwapped();

// The folder of the running test for what it leaves behind.
std::filesystem::path testArtifacts();

// The program and its surroundings, as the build compiled them in.
std::filesystem::path programPath();
std::filesystem::path mediaFolder();
std::filesystem::path windowManagerPath();
// ASAN_OPTIONS for the program (which the debug preset builds with the sanitizers).
std::string sanitizerOptions();

class CourseRun {
public:
    explicit CourseRun(RunOptions options = {});
    ~CourseRun();

    XServer& server() { return *server_; }
    XDisplay& x() { return *x_; }
    const std::string& display() const { return server_->display(); }
    ChildProcess& program() { return *program_; }
    // The program's standard error so far.
    std::string programErrors() const;
    // The folders the program runs in: its working folder and its HOME, both
    // empty at the start.
    const std::filesystem::path& workFolder() const { return work_; }
    const std::filesystem::path& homeFolder() const { return home_; }

    // Starts the program (done by the constructor unless told otherwise) and
    // waits until its window shows the main menu.
    void startProgram();

    // The program's window on the screen, in screen pixels.
    platform::Rect window();
    // Where the 800 x 600 desktop lies in the window, in screen pixels.
    struct Viewport {
        platform::Rect area;
        double scaleX() const { return area.width / 800.0; }
        double scaleY() const { return area.height / 600.0; }
    };
    Viewport viewport();
    // The screen pixel at the centre of desktop pixel `p`.
    platform::Point toScreen(platform::Point p);

    // Input at desktop coordinates, through xdotool.
    void move(platform::Point p);
    void press(platform::Point p, int button = 1);
    void release(platform::Point p, int button = 1);
    void click(platform::Point p, int button = 1);
    // Input at screen coordinates.
    void moveOnScreen(platform::Point screen);
    // Puts the pointer on the screen's last pixel, out of the way of what the
    // screen shows (a compositor draws the pointer into its output).
    void parkPointer();
    // Resizes the program's window, as a user dragging its border does.
    void resizeWindow(int width, int height);
    void key(const std::string& keysym);

    // The whole screen now.
    platform::Image screenshot();
    // The desktop as shown now: one sample per desktop pixel, at its centre.
    platform::Image desktop();
    // The desktop pixels of `area` as shown now, read straight from the X
    // server: quick enough to follow the program while a button is held.
    platform::Image peek(platform::Rect area);
    // Waits until `check` holds for the desktop shown, and returns that
    // desktop; throws with `what` when it does not within `limit` or when the
    // program ends meanwhile.
    platform::Image waitForDesktop(const std::string& what, const std::function<bool(const platform::Image&)>& check,
                                   std::chrono::seconds limit = 60s);
    // Waits until the X server shows the cursor `shape`.
    void waitForCursor(PointerShape shape, const std::string& where, std::chrono::seconds limit = 30s);

    AudioCapture& audio() { return *audio_; }
    // Reads the program's sound from `recording` from now on.
    void readSoundFrom(const std::filesystem::path& recording) { audio_ = std::make_unique<AudioCapture>(recording); }
    // Waits until `sound` is found in the capture at or after `from`.
    SoundMatch waitForSound(const ReferenceSound& sound, std::uint64_t from, double minimum = 0.9,
                            std::chrono::seconds limit = 30s);

    // Asks the program's window to close, as a window manager's close does
    // (the WM_DELETE_WINDOW message of the ICCCM).
    void requestClose();
    // Sends the program a signal.
    void signal(int number);
    // Kills the program's display under it: the Wayland compositor, or the X
    // server (x() is gone from then on).
    void loseDisplay();

    // Waits for the program's end; its status.
    int waitForExit(std::chrono::seconds limit = 60s);
    int waitForExit(std::chrono::milliseconds limit);

    // Throws with `what` and the program's last words.
    [[noreturn]] void fail(const std::string& what);

    // True when the program's window is a Wayland one, found on the screen
    // by its picture rather than through the X server.
    bool onWayland() const { return compositor_ && !options_.keepX11Display; }

private:
    void xdotool(std::vector<std::string> arguments);
    // The Wayland window in `shot`: what is not the compositor's background.
    platform::Rect waylandWindow(const platform::Image& shot);
    static Viewport viewportOf(platform::Rect window);
    void ensureRunning(const std::string& during);

    RunOptions options_;
    std::filesystem::path artifacts_;
    std::filesystem::path work_;
    std::filesystem::path home_;
    std::unique_ptr<XServer> server_;
    std::unique_ptr<XDisplay> x_;
    std::unique_ptr<WaylandCompositor> compositor_;
    std::optional<ChildProcess> program_;
    std::unique_ptr<AudioCapture> audio_;
    std::optional<unsigned long> window_;
    platform::Image lastScreenshot_;
};

// The course's own pictures, as the program embeds them.
const platform::Image& picture(const std::string& name);

// How many pixels of `shown` inside `area` differ from `expected` placed with
// its top-left corner at `at`, leaving out the rectangles `except`.
int mismatches(const platform::Image& shown, const platform::Image& expected, platform::Point at, platform::Rect area,
               std::initializer_list<platform::Rect> except = {});

// How many screen pixels of the viewport `v` in `shot` differ from `picture`
// (a whole desktop's picture) scaled as the program scales the desktop for
// that viewport, leaving out what shows the desktop rectangles `except`.
int scaledMismatches(const platform::Image& shot, CourseRun::Viewport v, const platform::Image& picture,
                     std::initializer_list<platform::Rect> except = {});
// The main menu, at any scale, on the screen: what the blinking arrow and the
// PLAY label leave of it.
bool showsMainMenuOnScreen(const platform::Image& shot, CourseRun::Viewport v);

// The screens of the course as the desktop shows them, checked against their
// background pictures outside the parts that change while they are shown.
enum class CourseScreen { mainMenu, section, chapter, index, videoLesson, tour };
bool shows(const platform::Image& desktop, CourseScreen screen, int tolerance = 0);
// The notice panel, centred over whatever is beneath.
bool showsNotice(const platform::Image& desktop, int tolerance = 0);
const char* toString(CourseScreen screen);

}  // namespace e2e
