#pragma once
// SIGTERM and SIGINT end the course the way closing its window does. They are
// blocked in every thread and taken by a thread of their own, which posts
// SDL's quit event: so they reach the message loop whichever thread the
// system would have picked and however long the loop means to sleep, and no
// handler runs inside code that is not made for it.
#include <signal.h>

#include <thread>

namespace platform::sdl {

class QuitSignals {
public:
    // Blocks the signals for the calling thread and every thread it starts
    // from now on: make it before any other thread exists.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Starts passing the signals on as quit events; SDL's events must be up.
    // A signal that came before waits until then.
    void start();

private:
    sigset_t signals_{};
    std::jthread watcher_;
};

}  // namespace platform::sdl
