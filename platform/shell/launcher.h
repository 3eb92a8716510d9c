#pragma once
// Starting an outside program by its file name, as the Windows shell does for
// a program: looked up first in a table of application paths that the caller
// fills, then along the search path (PATH), names compared ignoring letter
// case and a ".EXE" ending. The program is started without a shell, from an
// argument vector, in a session of its own; nothing waits for it and no
// zombie process is left behind. The result mirrors the Windows shell's: a
// value greater than 32 when the program was started, else an error value.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::shell {

// The Windows shell's error values for a program that cannot be started.
enum class LaunchError : int {
    outOfResources = 0,  // no process could be made
    fileNotFound = 2,    // no program of that name
    pathNotFound = 3,    // the working folder does not exist
    accessDenied = 5,    // found, but not allowed to run
    badFormat = 11,      // not a program this system can run
};

// The Windows shell returns a pseudo instance handle greater than 32 when it
// started the program; this is ours.
constexpr std::intptr_t kStarted = 42;

struct LaunchResult {
    std::intptr_t value = static_cast<std::intptr_t>(LaunchError::fileNotFound);
    pid_t processId = 0;  // of the started program, when started

    bool started() const { return value > 32; }
    // The reason, when not started.
    LaunchError error() const { return static_cast<LaunchError>(value); }
};

// A program that a file name names in place of a search: the first of
// `candidates` whose program is installed (an absolute path, or a name found
// on PATH) is started. A candidate is a command: the program and leading
// arguments, e.g. {"libreoffice", "--calc"}. `fileName` is compared ignoring
// case; registering it again replaces the earlier entry.
void registerApplication(std::string_view fileName, std::vector<std::vector<std::string>> candidates);

// Starts the program that `fileName` names, with `parameters` split into
// arguments (see splitParameters), in `folder` (empty: the current folder).
// A name holding '/' is a host path and is not looked up. Returns once the
// program has been started or has failed to.
LaunchResult launch(std::string_view fileName, std::string_view parameters = {},
                    const std::filesystem::path& folder = {});

// Parameters as one text, split the way a Windows program splits its command
// line in the simple case: blanks (spaces, tabs) separate arguments, double
// quotes group blanks into one argument and are removed, "" is an empty
// argument. No other character is special: nothing is expanded.
std::vector<std::string> splitParameters(std::string_view parameters);

// The user's message for a failed start, in Polish, e.g.
// "Nie można uruchomić programu „EXCEL.EXE”: nie znaleziono takiego programu."
std::string failureMessage(std::string_view fileName, LaunchError error);

}  // namespace platform::shell
