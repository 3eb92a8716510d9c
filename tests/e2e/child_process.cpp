/*
 * Starts programs in process groups of their own and sees to it that they end. The constructor
 * prepares arguments, environment and descriptors before fork, so the child has little more to do
 * than redirect, change folder and exec. From then on status_ tells the state: it is empty until
 * running() or stop() collects the process through reap(), and once it is set the pid is not
 * waited for again. waitFor polls running(), stop builds on both, and runToEnd wraps a whole run
 * with a time limit.
 */
#include "tests/e2e/child_process.h"

#include <algorithm>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Later steps win: the test's own environment, then changes, then the empty variables. A change to
// "" removes the name, whereas a name in empty is passed on as "NAME=". It is left out of the
// first loop so that it does not appear twice.
std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& changes,
                                           const std::vector<std::string>& empty) {
    std::map<std::string, std::string> all;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        if (eq != std::string::npos) all[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : changes) {
        if (value.empty())
            all.erase(name);
        else
            all[name] = value;
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : all)
        if (std::find(empty.begin(), empty.end(), name) == empty.end()) out.push_back(name + "=" + value);
    for (const std::string& name : empty) out.push_back(name + "=");
    return out;
}

// The pointers lead into the given strings, which must stay alive and unchanged until execve. The
// closing null is how execve finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Runs between fork and exec, so it uses bare write and _exit: exit would run the test's exit
// handlers and flush its copied stdio buffers a second time. The parent sees this as exit status
// 127, not as an exception.
[[noreturn]] void failInChild(const char* what) {
    const char prefix[] = "e2e: cannot start the program: ";
    [[maybe_unused]] auto n = write(2, prefix, sizeof prefix - 1);
    n = write(2, what, std::strlen(what));
    n = write(2, "\n", 1);
    _exit(127);
}

// Close-on-exec keeps these descriptors out of other programs; the copies that dup2 makes in the
// child do not carry the flag.
int openForWrite(const std::filesystem::path& path) {
    const std::string p = path.empty() ? std::string("/dev/null") : path.string();
    return ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

}  // namespace

// A name with a slash is checked as it stands and not searched for.
std::filesystem::path findProgram(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? std::filesystem::path(name) : std::filesystem::path{};
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        // For "/a:/b" the pieces are 0 to 2 and 3 to 5; min turns "no further colon" into the end
        // of the text.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
        // An empty entry in PATH leaves a bare name without a parent folder and is skipped, so the
        // current folder is not searched through it.
        if (!candidate.parent_path().empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

ChildProcess::ChildProcess(std::vector<std::string> argv, const ChildOptions& options) {
    if (argv.empty()) throw std::runtime_error("no program given");
    const std::filesystem::path program = findProgram(argv[0]);
    if (program.empty())
        throw std::runtime_error("the program '" + argv[0] + "' is not installed (tools/install-deps --test installs it)");
    name_ = std::filesystem::path(argv[0]).filename().string();
    std::string programPath = program.string();
    std::vector<std::string> env = mergedEnvironment(options.environment, options.emptyVariables);
    std::vector<char*> argp = pointers(argv);
    std::vector<char*> envp = pointers(env);
    const std::string workdir = options.workingDirectory.string();
    const int out = openForWrite(options.standardOutput);
    // The caller's descriptor is duplicated, so closing err below leaves the original open. The 3
    // keeps the duplicate clear of the standard descriptors.
    const int err = options.standardErrorDescriptor ? ::fcntl(*options.standardErrorDescriptor, F_DUPFD_CLOEXEC, 3)
                                                    : openForWrite(options.standardError);
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out < 0 || err < 0 || in < 0) throw std::runtime_error("cannot open the output files of " + name_);
    const pid_t parent = getpid();

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed: " + std::string(std::strerror(errno)));
    if (pid_ == 0) {
        setpgid(0, 0);
        // The child dies with the test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the test ended before prctl took effect, no signal would come any more; a changed
        // parent gives that away. The signal is tied to the thread that forked, which should
        // therefore outlive the child.
        if (getppid() != parent) _exit(127);
        if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) failInChild("redirection");
        // Comes after the redirection, because passAs may be the number of in, out or err, whose
        // originals are no longer needed here.
        if (options.passDescriptor) {
            // dup2 onto the same number does nothing and would leave close-on-exec set, so the
            // flag is cleared by hand.
            if (*options.passDescriptor == options.passAs) {
                const int flags = fcntl(options.passAs, F_GETFD);
                fcntl(options.passAs, F_SETFD, flags & ~FD_CLOEXEC);
            } else if (dup2(*options.passDescriptor, options.passAs) < 0) {
                failInChild("descriptor");
            }
        }
        // The output files were opened before the fork, so their relative paths are not affected
        // by this change of folder.
        if (!workdir.empty() && chdir(workdir.c_str()) != 0) failInChild("working directory");
        execve(programPath.c_str(), argp.data(), envp.data());
        failInChild(programPath.c_str());
    }
    setpgid(pid_, pid_);  // also from this side, so that stop() never races the child's own call
    ::close(out);
    ::close(err);
    ::close(in);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), name_(std::move(other.name_)), status_(other.status_) {
    // Leaves the moved-from object without a process, so that its destructor does not stop the one
    // handed over.
    other.pid_ = -1;
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) stop();
}

// Signals are reported as a shell does: SIGTERM (15) gives 143, SIGKILL (9) gives 137. A wait
// status that is neither an exit nor a death by signal leaves status_ empty.
void ChildProcess::reap(int waitStatus) {
    if (WIFEXITED(waitStatus))
        status_ = WEXITSTATUS(waitStatus);
    else if (WIFSIGNALED(waitStatus))
        status_ = 128 + WTERMSIG(waitStatus);
    else
        return;
    // Whatever the program left running in its group goes with it.
    kill(-pid_, SIGKILL);
}

bool ChildProcess::running() {
    if (pid_ <= 0 || status_) return false;
    int ws = 0;
    const pid_t r = waitpid(pid_, &ws, WNOHANG);
    if (r == pid_) reap(ws);
    return !status_;
}

// The process is checked before the clock, so a limit of 0 still makes one check and an end during
// the last sleep is still seen.
std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (running()) {
        if (Clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

// Signals go to the whole group, so helpers started by the program are asked to end too. An object
// without a process gives -1; one that has already ended gives its known status.
int ChildProcess::stop() {
    if (pid_ <= 0) return -1;
    if (!running()) return *status_;
    kill(-pid_, SIGTERM);
    if (waitFor(std::chrono::seconds(5))) return *status_;
    kill(-pid_, SIGKILL);
    int ws = 0;
    // SIGKILL cannot be ignored, so this wait has no time limit; it is repeated when a signal
    // interrupts it.
    while (waitpid(pid_, &ws, 0) < 0 && errno == EINTR) {
    }
    reap(ws);
    return status_.value_or(-1);
}

int runToEnd(std::vector<std::string> argv, const ChildOptions& options, std::chrono::milliseconds limit,
             std::string* output) {
    ChildOptions opts = options;
    std::filesystem::path capture;
    // Output goes through a file and not a pipe: nobody reads while the program runs, and a full
    // pipe would block it. This replaces the standardOutput of the options.
    if (output) {
        char name[] = "/tmp/wirsk-e2e-output-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) throw std::runtime_error("cannot make a temporary file");
        ::close(fd);
        capture = name;
        opts.standardOutput = capture;
    }
    // Kept for the error message, since argv is moved away on the next line.
    const std::string what = argv.empty() ? std::string() : argv[0];
    ChildProcess child(std::move(argv), opts);
    const auto status = child.waitFor(limit);
    if (!status) {
        child.stop();
        if (!capture.empty()) std::filesystem::remove(capture);
        throw std::runtime_error(what + " did not end within " + std::to_string(limit.count()) + " ms");
    }
    if (output) {
        std::string text;
        if (FILE* f = std::fopen(capture.c_str(), "rb")) {
            char buffer[65536];
            std::size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
            std::fclose(f);
        }
        std::filesystem::remove(capture);
        *output = std::move(text);
    }
    return *status;
}

}  // namespace e2e
