/*
 * Turns a file name and a parameter text into a running program or one of the shell's error
 * values. A start checks the texts and the working folder, resolves the name to a program with its
 * leading arguments, adds the split parameters and hands the whole vector to spawnDetached, whose
 * outcome becomes the result. The table of registered applications is the only state kept between
 * calls, and its mutex covers both registering and looking up.
 */
#include "platform/shell/launcher.h"

#include <cerrno>
#include <mutex>
#include <optional>

#include "platform/shell/detached_spawn.h"
#include "platform/shell/program_lookup.h"

namespace platform::shell {

namespace {

namespace fs = std::filesystem;

struct Application {
    std::string fileName;
    std::vector<std::vector<std::string>> candidates;
};

struct ApplicationTable {
    std::mutex mutex;
    std::vector<Application> entries;
};

ApplicationTable& applications() {
    static ApplicationTable t;
    return t;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// Returns a copy made under the lock, so that the caller can search the disk without holding up
// another thread's registration. An unregistered name gives an empty list.
std::vector<std::vector<std::string>> candidatesFor(std::string_view fileName) {
    ApplicationTable& t = applications();
    const std::lock_guard lock(t.mutex);
    for (const Application& a : t.entries)
        if (equalIgnoringCase(a.fileName, fileName)) return a.candidates;
    return {};
}

LaunchResult failed(LaunchError e) { return {static_cast<std::intptr_t>(e), 0}; }

// The command to run for `fileName`: the program and its leading arguments.
struct Command {
    std::optional<fs::path> program;
    std::vector<std::string> leading;
    bool foundNotRunnable = false;
};

Command commandFor(std::string_view fileName) {
    const std::vector<fs::path> folders = searchPath();
    Command command;
    // Remembers a match that may not be run even though the search goes on, so that launch can
    // tell "access denied" from "not found" when no later attempt yields a program.
    const auto take = [&](const Lookup& found, std::vector<std::string> leading) {
        command.foundNotRunnable = command.foundNotRunnable || found.foundNotRunnable;
        if (!found.program) return false;
        command.program = found.program;
        command.leading = std::move(leading);
        return true;
    };
    if (fileName.find('/') != std::string_view::npos) {
        take(checkProgram(fs::path(fileName)), {});
        return command;
    }
    if (fileName.find('\\') != std::string_view::npos) return command;  // a Windows folder: none exists here
    for (const std::vector<std::string>& candidate : candidatesFor(fileName)) {
        if (candidate.empty() || candidate.front().empty()) continue;
        const std::string& name = candidate.front();
        // An absolute path is checked where it stands, any other name is sought on PATH.
        // {"libreoffice", "--calc"} gives the program libreoffice with the leading argument
        // --calc; if it cannot be run, the next candidate has its turn.
        const Lookup found = name.front() == '/' ? checkProgram(name) : findProgram(name, folders);
        if (take(found, {candidate.begin() + 1, candidate.end()})) return command;
    }
    take(findProgram(fileName, folders), {});
    return command;
}

// The failed step decides first; errno matters only when the exec itself failed. launch calls this
// only after a failure.
LaunchError errorOf(const SpawnOutcome& o) {
    switch (o.failure) {
    case SpawnOutcome::Failure::none:
    case SpawnOutcome::Failure::fork: return LaunchError::outOfResources;
    case SpawnOutcome::Failure::folder: return LaunchError::pathNotFound;
    case SpawnOutcome::Failure::exec: break;
    }
    switch (o.error) {
    // ENOENT is possible even after a successful lookup, for instance when a script names an
    // interpreter that does not exist.
    case ENOENT:
    case ENOTDIR: return LaunchError::fileNotFound;
    case EACCES:
    case EPERM:
    case ETXTBSY: return LaunchError::accessDenied;
    case ENOMEM:
    case E2BIG:
    case EAGAIN: return LaunchError::outOfResources;
    default: return LaunchError::badFormat;  // ENOEXEC, ELIBBAD, a wrong interpreter, ...
    }
}

}  // namespace

void registerApplication(std::string_view fileName, std::vector<std::vector<std::string>> candidates) {
    ApplicationTable& t = applications();
    const std::lock_guard lock(t.mutex);
    for (Application& a : t.entries)
        if (equalIgnoringCase(a.fileName, fileName)) {
            a.candidates = std::move(candidates);
            return;
        }
    t.entries.push_back({std::string(fileName), std::move(candidates)});
}

LaunchResult launch(std::string_view fileName, std::string_view parameters, const fs::path& folder) {
    // The arguments are passed on as C strings, which end at the first NUL, so a text holding one
    // would arrive cut short.
    if (fileName.empty() || fileName.find('\0') != std::string_view::npos
        || parameters.find('\0') != std::string_view::npos)
        return failed(LaunchError::fileNotFound);
    if (!folder.empty()) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) return failed(LaunchError::pathNotFound);
    }
    Command command = commandFor(fileName);
    if (!command.program)
        return failed(command.foundNotRunnable ? LaunchError::accessDenied : LaunchError::fileNotFound);

    std::vector<std::string> arguments;
    // Argument 0 is the resolved path, not the name that was asked for.
    arguments.push_back(command.program->string());
    for (std::string& a : command.leading) arguments.push_back(std::move(a));
    for (std::string& a : splitParameters(parameters)) arguments.push_back(std::move(a));

    const SpawnOutcome outcome = spawnDetached(*command.program, arguments, folder);
    if (outcome.failure != SpawnOutcome::Failure::none) return failed(errorOf(outcome));
    return {kStarted, outcome.pid};
}

// `inArgument` is kept apart from `current` so that a bare pair of quotes still counts: `a "b c"
// ""` gives a, then b c, then an empty argument. Quotes may also open inside a word (`x"y z"`
// gives xy z), and an unclosed one runs to the end of the text.
std::vector<std::string> splitParameters(std::string_view parameters) {
    std::vector<std::string> out;
    std::string current;
    bool inArgument = false, quoted = false;
    for (char c : parameters) {
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument) out.push_back(std::move(current));
            // A moved-from string has unspecified content, so it is cleared before the next
            // argument.
            current.clear();
            inArgument = false;
        } else {
            current.push_back(c);
            inArgument = true;
        }
    }
    if (inArgument) out.push_back(std::move(current));
    return out;
}

std::string failureMessage(std::string_view fileName, LaunchError error) {
    std::string reason;
    switch (error) {
    case LaunchError::outOfResources: reason = "brak pamięci lub zasobów systemu"; break;
    case LaunchError::fileNotFound: reason = "nie znaleziono takiego programu"; break;
    case LaunchError::pathNotFound: reason = "nie ma folderu, w którym miał działać"; break;
    case LaunchError::accessDenied: reason = "brak uprawnień do jego uruchomienia"; break;
    case LaunchError::badFormat: reason = "plik nie jest programem, który można uruchomić"; break;
    default: reason = "błąd " + std::to_string(static_cast<int>(error)); break;
    }
    return "Nie można uruchomić programu „" + std::string(fileName) + "”: " + reason + ".";
}

}  // namespace platform::shell
