#pragma once
// SIGTERM, SIGINT and SIGHUP (the terminal or the session went away) end the
// program the way closing its window does. Their handler only writes a byte
// into a pipe; a thread of its own waits on the pipe and posts SDL's quit
// event. So a signal reaches the message loop
// whichever thread the system interrupts and however long the loop means to
// sleep, no code runs in the handler that is not made for it, and programs
// started from the course inherit neither a handler nor a blocked signal.
// SIGPIPE does not end the program: a write to a standard error whose reader
// has gone (`wirsk 2>&1 | head`) fails and loses only that line.
#include <thread>

namespace platform::sdl {

class QuitSignals {
public:
    // Installs the handlers; a signal that the program was started ignoring
    // (SIGINT in a shell's background job, SIGHUP under nohup) stays ignored.
    QuitSignals();
    // The handler stays: a signal that comes while the program ends does not
    // kill it half-way through its shutdown.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Starts passing the signals on as quit events; SDL's events must be up.
    // A signal that came before is passed on then.
    void start();

private:
#if !defined(__EMSCRIPTEN__)  // a page has no signals (web_quit_signals.cpp)
    int readEnd_ = -1;
    std::jthread watcher_;
#endif
};

}  // namespace platform::sdl
