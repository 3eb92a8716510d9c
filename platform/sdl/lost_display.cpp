#include "platform/sdl/lost_display.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <errno.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace platform::sdl {

namespace {

// Made before the display can go, so that the handler only writes it.
std::string lostLine;

// The line for the display `variable`=`name` (the name may be unknown) that
// went away, the connection to `server` broken.
std::string lostDisplayMessage(const char* variable, const char* name, const char* server) {
    std::string line = std::string(program_invocation_short_name) + ": Ekran";
    if (name && *name) line += " „" + std::string(variable) + "=" + name + "”";
    return line + " przestał działać (połączenie z " + server + " zostało zerwane), więc program kończy pracę.\n";
}

// Says the line and ends the process. Status 1: the program did not end as
// the user asked. No exit handlers: they would reach for the display again.
[[noreturn]] void endWith(const std::string& line) {
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) {
        std::size_t at = 0;
        while (at < line.size()) {
            const ssize_t n = ::write(STDERR_FILENO, line.data() + at, line.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
    }
    ::_exit(1);
}

#if defined(SDL_VIDEO_DRIVER_X11)
extern "C" int onLostConnection(Display*) { endWith(lostLine); }
#endif

}  // namespace

void endOnLostDisplay(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    lostLine = lostDisplayMessage("DISPLAY", XDisplayString(info.info.x11.display), "serwerem X");
    // One handler for the process: SDL has only the one connection.
    XSetIOErrorHandler(&onLostConnection);
#else
    (void)window;
#endif
}

void endIfDisplayLost(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
    // SDL loads the Wayland library itself; its copy is asked for the error.
    void* library = ::dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return;
    using GetError = int (*)(struct wl_display*);
    const auto getError = reinterpret_cast<GetError>(::dlsym(library, "wl_display_get_error"));
    const bool lost = getError && info.info.wl.display && getError(info.info.wl.display) != 0;
    ::dlclose(library);
    if (lost) endWith(lostDisplayMessage("WAYLAND_DISPLAY", std::getenv("WAYLAND_DISPLAY"), "kompozytorem Wayland"));
#else
    (void)window;
#endif
}

}  // namespace platform::sdl
