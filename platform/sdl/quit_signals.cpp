#include "platform/sdl/quit_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform::sdl {

namespace {

// The pipe's write end, for the handler; -1 once it is closed.
std::atomic<int> wakeWriteEnd{-1};

// Stands for SIG_IGN on SIGPIPE: a write into a pipe that nobody reads any
// more fails with EPIPE and loses only what it wrote. A handler rather than
// SIG_IGN, since an ignored signal stays ignored in the programs the course
// starts, and a handler goes back to the default at exec.
extern "C" void onBrokenPipe(int) {}

extern "C" void onQuitSignal(int) {
    const int saved = errno;
    const char byte = 1;
    if (const int fd = wakeWriteEnd.load(); fd >= 0) (void)!::write(fd, &byte, 1);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals() {
    // SDL's own handlers would only race ours.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = fds[0];
    wakeWriteEnd.store(fds[1]);
    struct sigaction brokenPipe {};
    brokenPipe.sa_handler = &onBrokenPipe;
    ::sigemptyset(&brokenPipe.sa_mask);
    brokenPipe.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &brokenPipe, nullptr);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = &onQuitSignal;
        ::sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

QuitSignals::~QuitSignals() {
    if (watcher_.joinable()) {
        watcher_.request_stop();
        // The thread sleeps on the pipe until a byte comes: this one ends it.
        if (const int fd = wakeWriteEnd.load(); fd >= 0) {
            const char byte = 0;
            (void)!::write(fd, &byte, 1);
        }
        watcher_.join();
    }
    const int writeEnd = wakeWriteEnd.exchange(-1);
    if (writeEnd >= 0) ::close(writeEnd);
    if (readEnd_ >= 0) ::close(readEnd_);
}

void QuitSignals::start() {
    if (readEnd_ < 0 || watcher_.joinable()) return;
    watcher_ = std::jthread([fd = readEnd_](std::stop_token stop) {
        while (!stop.stop_requested()) {
            // Asleep until a byte comes: from the handler, or from the
            // destructor at the end of the program.
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, -1) <= 0) continue;
            char bytes[64];
            bool signalled = false;
            while (::read(fd, bytes, sizeof bytes) > 0) signalled = true;
            if (!signalled || stop.stop_requested()) continue;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
}

}  // namespace platform::sdl
