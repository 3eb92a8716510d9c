/*
 * Runs weston as a child process inside the test's X server and clears up after it. The
 * constructor makes a private runtime folder, writes the configuration there, starts weston with
 * it as XDG_RUNTIME_DIR and returns once the socket file appears in it. Weston uses the folder
 * while it runs, so both the destructor and a failed start end the process first and remove the
 * folder after.
 */
#include "tests/e2e/wayland_compositor.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {
namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// No panel, no animations, no lock screen; the background one plain colour
// (the image named does not exist, so none is drawn over it).
constexpr const char* kConfiguration = R"([core]
idle-time=0

[shell]
panel-position=none
background-color=0xff00ff00
background-image=/nonexistent/background.png
animation=none
startup-animation=none
close-animation=none
focus-animation=none
locking=false
)";

}  // namespace

WaylandCompositor::WaylandCompositor(const XServer& server, ScreenSize output, int scale,
                                     const std::filesystem::path& logDirectory)
    : output_(output), scale_(scale) {
    // A short path of its own: the socket's full name must fit in a sockaddr_un.
    char folder[] = "/tmp/wirsk-e2e-wayland-XXXXXX";
    if (!::mkdtemp(folder)) throw std::runtime_error("cannot make a runtime folder for weston");
    runtime_ = folder;
    const std::filesystem::path configuration = runtime_ / "weston.ini";
    std::ofstream(configuration) << kConfiguration;
    const std::filesystem::path log = logDirectory / "weston.log";
    ChildOptions options;
    options.environment = {{"DISPLAY", server.display()},
                           {"XDG_RUNTIME_DIR", runtime_.string()},
                           {"WAYLAND_DISPLAY", ""},
                           {"WAYLAND_SOCKET", ""}};
    options.standardError = log;
    options.standardOutput = logDirectory / "weston.out";
    // Width and height go in as logical sizes: an output of 2048 x 1536 at scale 2 is asked for as
    // 1024 x 768. The division drops a remainder, so the output should be a multiple of the scale.
    weston_.emplace(std::vector<std::string>{"weston", "--config=" + configuration.string(), "--backend=x11-backend.so",
                                             "--socket=" + socket_, "--use-pixman",
                                             "--width=" + std::to_string(output.width / scale),
                                             "--height=" + std::to_string(output.height / scale),
                                             "--scale=" + std::to_string(scale)},
                    options);
    // Ready for clients once its socket is there.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const std::filesystem::path socketPath = runtime_ / socket_;
    while (!std::filesystem::exists(socketPath)) {
        // An early exit of weston ends the wait at once instead of after the full 60 seconds.
        if (!weston_->running() || std::chrono::steady_clock::now() > until) {
            // No destructor runs for a constructor that throws, so the folder is removed here. The
            // log lies in logDirectory and can still be read afterwards.
            weston_.reset();
            std::filesystem::remove_all(runtime_);
            throw std::runtime_error("weston did not start: " + readAll(log));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void WaylandCompositor::kill() {
    if (weston_ && weston_->running()) {
        ::kill(weston_->pid(), SIGKILL);
        // The folder stays until the destructor runs.
        weston_->waitFor(std::chrono::seconds(10));
    }
}

WaylandCompositor::~WaylandCompositor() {
    weston_.reset();
    // With an error code a failed removal does not throw out of the destructor, which would end
    // the test program.
    std::error_code ec;
    std::filesystem::remove_all(runtime_, ec);
}

}  // namespace e2e
