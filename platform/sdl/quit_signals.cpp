#include "platform/sdl/quit_signals.h"

#include <SDL.h>
#include <pthread.h>

#include <ctime>

namespace platform::sdl {

QuitSignals::QuitSignals() {
    ::sigemptyset(&signals_);
    ::sigaddset(&signals_, SIGTERM);
    ::sigaddset(&signals_, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
    // SDL's own handlers would never run, blocked as the signals are.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

// The signals stay blocked afterwards: one that comes while the program ends
// must not kill it half-way through its shutdown.
QuitSignals::~QuitSignals() = default;

void QuitSignals::start() {
    if (watcher_.joinable()) return;
    watcher_ = std::jthread([this](std::stop_token stop) {
        // Short waits, so that the thread notices the end of the program.
        const timespec slice{0, 100'000'000};
        while (!stop.stop_requested()) {
            if (::sigtimedwait(&signals_, nullptr, &slice) <= 0) continue;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
}

}  // namespace platform::sdl
