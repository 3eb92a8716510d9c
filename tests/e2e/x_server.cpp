/*
 * Runs Xvfb as a child process of one object, with an optional window manager beside it. The
 * constructor starts the server, learns its display number through a pipe and opens a trial
 * connection, so a constructed object has a display that has accepted a client. The window manager
 * is started later against that same display and counts as ready once it has left its mark on the
 * root window.
 */
#include "tests/e2e/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <X11/Xlib.h>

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

}  // namespace

XServer::XServer(ScreenSize screen, const std::filesystem::path& logDirectory) : screen_(screen) {
    int fds[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile. A stray copy of the
    // write end would hold off the end of file that the reading loop relies on.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
    const std::filesystem::path log = logDirectory / "xvfb.log";
    ChildOptions options;
    options.standardError = log;
    options.passDescriptor = fds[1];
    // Must match the number after -displayfd in the command line.
    options.passAs = 3;
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24";
    try {
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", size, "-nolisten", "tcp",
                                                 "-noreset"},
                        options);
    } catch (...) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw;
    }
    ::close(fds[1]);

    // Xvfb writes the display number it took once it accepts clients.
    std::string number;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fds[0], POLLIN, 0};
        // Waits in slices of 100 ms, so that a server that has exited is noticed long before the
        // 60 seconds are over.
        if (poll(&p, 1, 100) > 0) {
            char buffer[32];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            // The number may come in pieces, "1" and then "2" with the newline making 12; only the
            // newline shows that it is complete.
            number.append(buffer, static_cast<std::size_t>(n));
            if (number.find('\n') != std::string::npos) break;
        }
        if (!server_->running()) break;
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        // Stopped before the log is read, so that the message can carry its last words.
        server_->stop();
        throw std::runtime_error("Xvfb did not start: " + readAll(log));
    }
    display_ = ":" + number;
    // Proof that it takes clients.
    Display* probe = XOpenDisplay(display_.c_str());
    if (!probe) {
        server_->stop();
        throw std::runtime_error("Xvfb on " + display_ + " refuses clients: " + readAll(log));
    }
    XCloseDisplay(probe);
}

XServer::~XServer() {
    // The window manager is a client of the server, so it goes first, while its display still
    // exists.
    windowManager_.reset();
    server_.reset();
}

void XServer::kill() {
    if (!server_ || !server_->running()) return;
    ::kill(server_->pid(), SIGKILL);
    server_->waitFor(std::chrono::seconds(10));
}

void XServer::startWindowManager(const std::filesystem::path& program) {
    ChildOptions options;
    options.environment["DISPLAY"] = display_;
    windowManager_.emplace(std::vector<std::string>{program.string()}, options);
    // It says it is there by setting _NET_SUPPORTING_WM_CHECK on the root window.
    Display* d = XOpenDisplay(display_.c_str());
    if (!d) throw std::runtime_error("cannot reach " + display_);
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    bool ready = false;
    // 600 rounds of 50 ms give it about 30 seconds; a manager that exits ends the wait sooner.
    for (int i = 0; i < 600 && !ready && windowManager_->running(); ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // The property's presence is enough; its type and value are not looked at.
        if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format, &items,
                               &after, &data) == Success &&
            items > 0)
            ready = true;
        if (data) XFree(data);
        if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(d);
    if (!ready) throw std::runtime_error("the test window manager did not start");
}

}  // namespace e2e
