#pragma once
// A program started by an end-to-end test: its own process group, killed with
// SIGKILL if the test process dies first (PR_SET_PDEATHSIG), and ended by its
// destructor on every path out of a test.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct ChildOptions {
    // Variables set on top of the test's own environment (an empty value unsets).
    std::map<std::string, std::string> environment;
    // Variables set, but to the empty text.
    std::vector<std::string> emptyVariables;
    std::filesystem::path workingDirectory;  // empty: the test's own
    std::filesystem::path standardOutput;    // empty: /dev/null
    std::filesystem::path standardError;     // empty: /dev/null
    // A descriptor given to the child as its standard error instead (e.g. a pipe's end).
    std::optional<int> standardErrorDescriptor;
    // A pipe end that the child keeps open as this descriptor number (e.g. Xvfb's -displayfd).
    std::optional<int> passDescriptor;
    int passAs = 3;
};

class ChildProcess {
public:
    // Starts `argv[0]` (looked up on PATH) with its arguments; throws
    // std::runtime_error when the program cannot be started.
    ChildProcess(std::vector<std::string> argv, const ChildOptions& options = {});
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    const std::string& name() const { return name_; }
    // True while the process has not ended (reaps it when it has).
    bool running();
    // Waits for the end for at most `limit`; the exit status (or 128 + signal), or nothing.
    std::optional<int> waitFor(std::chrono::milliseconds limit);
    // SIGTERM, a short grace, then SIGKILL; always reaps. Returns the status.
    int stop();
    // The status once ended.
    std::optional<int> status() const { return status_; }

private:
    void reap(int waitStatus);
    pid_t pid_ = -1;
    std::string name_;
    std::optional<int> status_;
};

// Runs a program to its end (at most `limit`); its exit status, standard
// output in `output` if given. A program that overruns is killed and fails.
int runToEnd(std::vector<std::string> argv, const ChildOptions& options, std::chrono::milliseconds limit,
             std::string* output = nullptr);

// The full path of a program on PATH, or empty.
std::filesystem::path findProgram(const std::string& name);

}  // namespace e2e
