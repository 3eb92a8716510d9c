#pragma once
// An X server of the test's own: Xvfb on a display number that the server
// finds free by itself (-displayfd), with a screen of the size asked for, and
// optionally a small window manager. The destructor stops both.
#include <memory>
#include <optional>
#include <string>

#include "tests/e2e/child_process.h"

namespace e2e {

struct ScreenSize {
    int width = 800;
    int height = 600;
};

class XServer {
public:
    // Starts Xvfb and waits until it accepts clients; throws std::runtime_error
    // (with Xvfb's own words) when it does not come up.
    explicit XServer(ScreenSize screen, const std::filesystem::path& logDirectory);
    ~XServer();

    const std::string& display() const { return display_; }  // ":N"
    ScreenSize screen() const { return screen_; }
    // Starts the test window manager, which honours the full-screen request
    // that a program sends (the EWMH _NET_WM_STATE message) as a desktop's
    // window manager does.
    void startWindowManager(const std::filesystem::path& program);
    // Kills the server at once (SIGKILL), as a crash does; its clients lose
    // their connection.
    void kill();

private:
    ScreenSize screen_;
    std::string display_;
    std::optional<ChildProcess> server_;
    std::optional<ChildProcess> windowManager_;
};

}  // namespace e2e
