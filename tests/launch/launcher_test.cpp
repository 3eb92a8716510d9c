// Starting outside programs: stub programs (small shell scripts) on a test
// search path stand in for real ones; the real spreadsheet program is never
// started here.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/launcher.h"

namespace {

namespace fs = std::filesystem;
using platform::shell::LaunchError;
using platform::shell::launch;
using platform::shell::LaunchResult;

// Writes its process id and its arguments (one a line) next to itself, named
// after itself, together with its working folder; while a file "hold" lies
// there, it waits for a file "release" (or for "hold" to go).
constexpr const char* kStub = R"(#!/bin/sh
here="${0%/*}"
name="${0##*/}"
printf '%s\n' "$@" > "$here/$name.args"
pwd > "$here/$name.cwd"
echo $$ > "$here/$name.pid.part"
mv "$here/$name.pid.part" "$here/$name.pid"
if [ -e "$here/hold" ]; then
  while [ -e "$here/hold" ] && [ ! -e "$here/release" ]; do sleep 0.02; done
fi
)";

// A missing file reads as an empty string, which processState relies on for processes that have
// gone. Reading to the end of the stream also suits /proc, whose files report a size of zero.
std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fields of /proc/<pid>/stat after the command name: state, parent, group, session.
struct ProcessState {
    char state = '?';
    pid_t parent = 0;
    pid_t session = 0;
};
// Gives nullopt once the process no longer exists; a zombie still has an entry and is reported
// with state 'Z'.
std::optional<ProcessState> processState(pid_t pid) {
    const std::string stat = readText("/proc/" + std::to_string(pid) + "/stat");
    // The command name stands in parentheses and may itself hold blanks or a ')', so the search
    // runs from the end. For "12 (a) b) S 1 12 12" the rest is " S 1 12 12": state S, parent 1,
    // group 12, session 12.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream rest(stat.substr(close + 1));
    ProcessState s;
    // Read just to step over the group field and reach the session.
    pid_t group = 0;
    rest >> s.state >> s.parent >> group >> s.session;
    return s;
}

// Our zombie children: processes whose parent is this one and that have ended uncollected.
std::vector<pid_t> ourZombies() {
    std::vector<pid_t> zombies;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // /proc also lists entries that are not processes; skipping them keeps std::stoi from
        // throwing on a name such as "meminfo".
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // A process may end between the listing and this read, hence the check for a value below.
        const auto s = processState(std::stoi(name));
        if (s && s->parent == ::getpid() && s->state == 'Z') zombies.push_back(std::stoi(name));
    }
    return zombies;
}

class Launcher : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("launch_tests_" + std::to_string(::getpid()));
        bin_ = root_ / "bin";
        fs::create_directories(bin_);
        // The value is copied before setenv runs, since that call may invalidate the pointer from
        // getenv. The new path puts the stubs' folder first, so a stub wins over a system program
        // of the same name.
        if (const char* p = std::getenv("PATH")) savedPath_ = p;
        // The stubs' own commands (mv, sleep) come from the system folders.
        ::setenv("PATH", (bin_.string() + ":relative/bin::/usr/bin:/bin").c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", savedPath_.c_str(), 1);
        // Lets a stub that is still held leave its waiting loop before its folder is removed, even
        // when a test stopped early.
        std::ofstream(bin_ / "release");
        fs::remove_all(root_);
    }

    // Writes or overwrites a program in bin_. The stream is closed before the function returns,
    // which matters because Linux can refuse to execute a file that is still open for writing.
    fs::path stub(const std::string& name, const char* text = kStub, fs::perms perms = fs::perms::owner_all) {
        const fs::path p = bin_ / name;
        std::ofstream(p) << text;
        fs::permissions(p, perms);
        return p;
    }
    // Waits for the stub `name` to have written what it writes; returns its pid.
    pid_t waitForStub(const std::string& name) {
        const fs::path pidFile = bin_ / (name + ".pid");
        for (int i = 0; i < 1000 && !fs::exists(pidFile); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(fs::exists(pidFile)) << name << " did not run";
        return fs::exists(pidFile) ? std::stoi(readText(pidFile)) : 0;
    }
    // Splits on line ends, so an argument holding one would read as two. A launch without
    // arguments reads as one empty string, because the stub's printf still prints a line end.
    std::vector<std::string> argumentsOf(const std::string& name) {
        std::vector<std::string> lines;
        std::istringstream in(readText(bin_ / (name + ".args")));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path root_, bin_;
    std::string savedPath_;
};

TEST_F(Launcher, FindsProgramsOnThePathIgnoringCaseAndExe) {
    stub("notes");
    stub("Tool.EXE");
    for (const char* name : {"NOTES.EXE", "Notes.exe", "notes"}) {
        fs::remove(bin_ / "notes.pid");
        const LaunchResult r = launch(name);
        EXPECT_TRUE(r.started()) << name;
        // Values up to 32 are reserved for errors, as FailuresGiveTheShellsErrorValues checks from
        // the other side.
        EXPECT_GT(r.value, 32) << name;
        // The stub reports its own pid, so equality shows that processId belongs to the program
        // itself and not to some process in between.
        EXPECT_EQ(waitForStub("notes"), r.processId) << name;
    }
    const LaunchResult tool = launch("tool.exe");
    EXPECT_TRUE(tool.started());
    // The stub names its files after the path it was run by, so the spelling on disk counts here,
    // not the one passed to launch.
    EXPECT_EQ(waitForStub("Tool.EXE"), tool.processId);
}

TEST_F(Launcher, RegisteredApplicationTakesTheFirstInstalledCandidate) {
    stub("calcstub");
    stub("later-candidate");
    // The first two candidates cover a bare name missing from the path and an absolute path that
    // does not exist; both have to be passed over to reach "calcstub".
    platform::shell::registerApplication("EXCEL.EXE", {{"no-such-spreadsheet"},
                                                       {(bin_ / "not-there").string()},
                                                       {"calcstub", "--calc", "--norestore"},
                                                       {"later-candidate"}});
    for (const char* name : {"EXCEL.EXE", "Excel.EXE"}) {
        fs::remove(bin_ / "calcstub.pid");
        const LaunchResult r = launch(name, "");
        ASSERT_TRUE(r.started()) << name;
        EXPECT_EQ(waitForStub("calcstub"), r.processId);
        EXPECT_EQ(argumentsOf("calcstub"), (std::vector<std::string>{"--calc", "--norestore"}));
    }
    EXPECT_FALSE(fs::exists(bin_ / "later-candidate.pid"));
    // Registering the name again replaces the entry.
    platform::shell::registerApplication("excel.exe", {{"later-candidate", "-x"}});
    ASSERT_TRUE(launch("EXCEL.EXE").started());
    waitForStub("later-candidate");
    EXPECT_EQ(argumentsOf("later-candidate"), std::vector<std::string>{"-x"});
}

TEST_F(Launcher, ArgumentsArePassedExactlyWithoutAShell) {
    stub("echoargs");
    // Double quotes group and vanish, even inside a word: x"y z"w becomes "xy zw", and "" becomes
    // an empty argument. Single quotes, $, ;, * and backticks arrive as plain characters, where a
    // shell would have acted on them.
    const LaunchResult r = launch("echoargs", R"(one  two "three four" '$HOME' ; * "" x"y z"w `id`)");
    ASSERT_TRUE(r.started());
    waitForStub("echoargs");
    EXPECT_EQ(argumentsOf("echoargs"), (std::vector<std::string>{"one", "two", "three four", "'$HOME'", ";", "*", "",
                                                                 "xy zw", "`id`"}));
}

TEST_F(Launcher, RunsInTheGivenFolder) {
    stub("where");
    const fs::path folder = root_ / "work";
    fs::create_directories(folder);
    ASSERT_TRUE(launch("where", "", folder).started());
    waitForStub("where");
    std::string cwd = readText(bin_ / "where.cwd");
    if (!cwd.empty() && cwd.back() == '\n') cwd.pop_back();
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link, and pwd may then spell it differently.
    EXPECT_EQ(fs::canonical(cwd), fs::canonical(folder));
}

TEST_F(Launcher, FailuresGiveTheShellsErrorValues) {
    // Without any execute bit the file is refused even to root, so this case does not depend on
    // who runs the tests.
    stub("locked", kStub, fs::perms::owner_read | fs::perms::owner_write);
    // Executable, but without a "#!" line, so the kernel rejects its format; falling back to a
    // shell would run it as a script and hide the error.
    stub("garbage", "this is no program\n");
    // A working program, so the missing folder is the one thing wrong in the last case. It also
    // shows that "C:\\Windows\\ok" is not cut down to its final part, which would be found.
    stub("ok");
    fs::create_directories(bin_ / "folder.exe");
    const struct {
        const char* name;
        fs::path folder;
        LaunchError error;
    } cases[] = {
        {"NOSUCH.EXE", {}, LaunchError::fileNotFound},
        {"", {}, LaunchError::fileNotFound},
        {"C:\\Windows\\ok", {}, LaunchError::fileNotFound},
        {"/no/such/program", {}, LaunchError::fileNotFound},
        {"folder.exe", {}, LaunchError::fileNotFound},  // a folder is no program
        {"locked", {}, LaunchError::accessDenied},
        {"garbage", {}, LaunchError::badFormat},
        {"ok", root_ / "no-such-folder", LaunchError::pathNotFound},
    };
    for (const auto& c : cases) {
        const LaunchResult r = launch(c.name, "", c.folder);
        EXPECT_FALSE(r.started()) << c.name;
        EXPECT_EQ(r.value, static_cast<std::intptr_t>(c.error)) << c.name;
        EXPECT_LE(r.value, 32) << c.name;
        EXPECT_EQ(r.processId, 0) << c.name;
    }
    EXPECT_EQ(platform::shell::failureMessage("EXCEL.EXE", LaunchError::fileNotFound),
              "Nie można uruchomić programu „EXCEL.EXE”: nie znaleziono takiego programu.");
}

TEST_F(Launcher, RelativePathEntriesAreNotSearched) {
    // "relative/bin" on PATH resolves against the current folder; it is skipped.
    const fs::path previous = fs::current_path();
    fs::create_directories(root_ / "relative" / "bin");
    std::ofstream(root_ / "relative" / "bin" / "hidden") << kStub;
    fs::permissions(root_ / "relative" / "bin" / "hidden", fs::perms::owner_all);
    // With root_ as current folder, "relative/bin" would lead to the program just written, so a
    // search that used the entry would succeed. The current folder belongs to the whole process
    // and is put back before the expectation.
    fs::current_path(root_);
    const LaunchResult r = launch("hidden");
    fs::current_path(previous);
    EXPECT_EQ(r.error(), LaunchError::fileNotFound);
}

TEST_F(Launcher, ProgramIsDetachedNotWaitedForAndLeavesNoZombie) {
    stub("lasting");
    // Has to exist before the launch: the stub looks for it once after writing its pid, and would
    // otherwise end before it can be examined.
    std::ofstream(bin_ / "hold");
    const LaunchResult r = launch("lasting");
    ASSERT_TRUE(r.started());
    const pid_t pid = waitForStub("lasting");
    ASSERT_EQ(pid, r.processId);

    // Still running after launch returned, in a session of its own, and not our child.
    const auto running = processState(pid);
    ASSERT_TRUE(running.has_value());
    EXPECT_NE(running->state, 'Z');
    EXPECT_NE(running->parent, ::getpid());
    // A session's id is the pid of the process that opened it, so equality means the program leads
    // its own session.
    EXPECT_EQ(running->session, pid);
    EXPECT_TRUE(ourZombies().empty());

    std::ofstream(bin_ / "release");
    // Waits up to 5 seconds for the program to end: its entry vanishes, it turns zombie under its
    // adopting parent, or the parent differs because the pid was reused. The zombie check is then
    // repeated, since a child of ours would become one just now.
    for (int i = 0; i < 500; ++i) {
        const auto s = processState(pid);
        if (!s || s->state == 'Z' || s->parent != running->parent) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ourZombies().empty());
}

TEST_F(Launcher, WorksWhateverSigchldHandlingOthersSetUp) {
    stub("quick");
    stub("garbage", "this is no program\n");
    struct sigaction ignore {}, previous {};
    // While SIGCHLD is ignored the kernel collects ended children itself and waitpid finds none,
    // so a launch that took its outcome from an exit status would lose it. The results are
    // examined after the old handling is back.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGCHLD, &ignore, &previous);
    const LaunchResult started = launch("quick");
    const LaunchResult missing = launch("nosuch");
    const LaunchResult bad = launch("garbage");
    ::sigaction(SIGCHLD, &previous, nullptr);
    EXPECT_TRUE(started.started());
    EXPECT_EQ(waitForStub("quick"), started.processId);
    EXPECT_EQ(missing.error(), LaunchError::fileNotFound);
    EXPECT_EQ(bad.error(), LaunchError::badFormat);
    EXPECT_TRUE(ourZombies().empty());
}

TEST(SplitParameters, BlanksSeparateAndQuotesGroup) {
    using platform::shell::splitParameters;
    EXPECT_TRUE(splitParameters("").empty());
    EXPECT_TRUE(splitParameters("  \t ").empty());
    EXPECT_EQ(splitParameters("a"), std::vector<std::string>{"a"});
    EXPECT_EQ(splitParameters(" a\tb  "), (std::vector<std::string>{"a", "b"}));
    // An empty pair of quotes still yields an argument, unlike bare blanks, and text touching a
    // quoted part joins it: c"d" gives "cd".
    EXPECT_EQ(splitParameters(R"("a b" "" c"d")"), (std::vector<std::string>{"a b", "", "cd"}));
    // A quote left open runs to the end of the text and keeps its blanks.
    EXPECT_EQ(splitParameters(R"("unclosed quote)"), std::vector<std::string>{"unclosed quote"});
}

}  // namespace
