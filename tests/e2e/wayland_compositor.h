#pragma once
// A Wayland compositor of the test's own: weston with its X11 backend, its
// one output a window in the top-left corner of the test's X server, so that
// the X server's screen shows exactly what the compositor shows and
// xdotool's input reaches the compositor as a seat's. The X screen has one
// row more below the output: weston takes the pointer's place only as it
// enters its window and follows its moves from there, so a pointer that
// comes in from that row is where weston has it. (weston's headless backend is no good here:
// SDL 2.26 crashes while it opens that display.) The desktop is a plain
// background of kBackground without a panel, so that a client's window can
// be told from it. The destructor stops weston and removes its runtime folder.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/graphics/color.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/x_server.h"

namespace e2e {

class WaylandCompositor {
public:
    static constexpr platform::Pixel kBackground = 0xFF00FF00u;

    // Starts weston on `server` with an output of `output` pixels (`scale`
    // times its logical size); throws std::runtime_error (with weston's log)
    // when it does not come up.
    WaylandCompositor(const XServer& server, ScreenSize output, int scale, const std::filesystem::path& logDirectory);
    ~WaylandCompositor();
    WaylandCompositor(const WaylandCompositor&) = delete;
    WaylandCompositor& operator=(const WaylandCompositor&) = delete;

    // What a client needs in its environment: WAYLAND_DISPLAY and XDG_RUNTIME_DIR.
    const std::string& socket() const { return socket_; }
    const std::filesystem::path& runtimeFolder() const { return runtime_; }
    int scale() const { return scale_; }
    ScreenSize output() const { return output_; }
    // Kills weston at once (SIGKILL), as a crash does; its clients lose their connection.
    void kill();

private:
    ScreenSize output_;
    int scale_;
    std::filesystem::path runtime_;
    std::string socket_ = "wayland-e2e";
    std::optional<ChildProcess> weston_;
};

}  // namespace e2e
