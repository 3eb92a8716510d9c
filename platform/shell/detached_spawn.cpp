#include "platform/shell/detached_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

extern char** environ;

namespace platform::shell {

namespace {

// What the processes in between tell us through the pipe. Each record is
// written whole in one write (far below PIPE_BUF), so records never mix.
struct Report {
    enum Kind : int { started, forkFailed, folderFailed, execFailed } kind;
    int value;  // the program's pid, or errno
};

// Everything here runs between fork and exec: system calls only, no
// allocation, no locks.
void report(int fd, Report::Kind kind, int value) {
    const Report r{kind, value};
    while (::write(fd, &r, sizeof r) < 0 && errno == EINTR) {
    }
}

void resetSignals() {
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigemptyset(&byDefault.sa_mask);
    for (int s = 1; s < NSIG; ++s)
        if (s != SIGKILL && s != SIGSTOP) ::sigaction(s, &byDefault, nullptr);
}

// Every descriptor from 3 up closes when the program starts (the pipe's
// write end already does, so that its closing tells us of the start).
void closeOnExecFromThree(int openMax) {
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
    for (int fd = 3; fd < openMax; ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

[[noreturn]] void runProgram(int reportFd, int nullFd, int openMax, const char* program, char* const* argv,
                             const char* folder) {
    ::setsid();
    resetSignals();
    if (nullFd >= 0) ::dup2(nullFd, STDIN_FILENO);
    closeOnExecFromThree(openMax);
    if (folder != nullptr && ::chdir(folder) != 0) {
        report(reportFd, Report::folderFailed, errno);
        ::_exit(127);
    }
    ::execve(program, argv, environ);
    report(reportFd, Report::execFailed, errno);
    ::_exit(127);
}

}  // namespace

SpawnOutcome spawnDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& folder) {
    // Everything the children need is made here, before forking.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const char* folderText = folder.empty() ? nullptr : folder.c_str();
    const long openMaxValue = ::sysconf(_SC_OPEN_MAX);
    const int openMax = (openMaxValue > 0 && openMaxValue < INT_MAX) ? static_cast<int>(openMaxValue) : 1024;

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {SpawnOutcome::Failure::fork, errno, 0};
    const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);

    const pid_t intermediate = ::fork();
    if (intermediate == 0) {
        ::close(pipeFds[0]);
        const pid_t child = ::fork();
        if (child == 0) runProgram(pipeFds[1], nullFd, openMax, program.c_str(), argv.data(), folderText);
        if (child < 0) report(pipeFds[1], Report::forkFailed, errno);
        else report(pipeFds[1], Report::started, child);
        ::_exit(0);
    }
    const int forkError = errno;
    ::close(pipeFds[1]);
    if (nullFd >= 0) ::close(nullFd);
    if (intermediate < 0) {
        ::close(pipeFds[0]);
        return {SpawnOutcome::Failure::fork, forkError, 0};
    }

    // Read until every writer is gone: the intermediate has ended and the
    // program has been executed (its copy closed on exec) or has reported why not.
    pid_t started = 0;
    std::optional<Report> failure;
    Report r{};
    while (true) {
        const ssize_t n = ::read(pipeFds[0], &r, sizeof r);
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof r)) break;
        if (r.kind == Report::started) started = r.value;
        else failure = r;
    }
    ::close(pipeFds[0]);

    // Collect the intermediate. ECHILD means someone else collected it (a
    // handler reaping every child, or SIGCHLD ignored): nothing is left either way.
    int status = 0;
    while (::waitpid(intermediate, &status, 0) < 0 && errno == EINTR) {
    }
    if (failure) {
        const auto step = failure->kind == Report::forkFailed     ? SpawnOutcome::Failure::fork
                          : failure->kind == Report::folderFailed ? SpawnOutcome::Failure::folder
                                                                  : SpawnOutcome::Failure::exec;
        return {step, failure->value, 0};
    }
    // An intermediate that ended without a word could not start anything.
    if (started <= 0) return {SpawnOutcome::Failure::fork, EAGAIN, 0};
    return {SpawnOutcome::Failure::none, 0, started};
}

}  // namespace platform::shell
