#pragma once
// Runs a piece of a test in a child process as the user nobody, for what
// root cannot see: a file that may not be read. Root reads every file, so a
// test run as root (as CI runs them) drops to nobody in the child; another
// user stays themself, for whom a file of mode 0 is unreadable already.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace testing_support {

struct ChildRun {
    std::optional<std::string> output;  // what `work` returned; empty when the child could not run it
    std::string whyNot;                 // why not, for a skipped test
};

// `work` must not touch gtest: it returns its findings as text.
inline ChildRun runAsNobody(const std::function<std::string()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return {std::nullopt, "no pipe"};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {std::nullopt, "no fork"};
    }
    if (pid == 0) {
        ::close(fds[0]);
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(3);
        // Root of a user namespace stays able to read everything.
        if (::geteuid() == 0) ::_exit(4);
        std::string out;
        try {
            out = work();
        } catch (...) {
            out = "(an exception left the child's work)";
        }
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) ::_exit(2);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {out, {}};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return {std::nullopt, "the child could not become the user nobody"};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 4) return {std::nullopt, "as root of a user namespace every file can be read"};
    return {std::nullopt, "the child failed"};
}

}  // namespace testing_support
