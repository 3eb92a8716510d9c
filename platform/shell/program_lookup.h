#pragma once
// Finding a program by name along the search path, the way the Windows shell
// finds "EXCEL.EXE": letter case ignored, and a ".exe" ending optional, since
// programs here carry none.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::shell {

// The absolute folders of PATH, in order (relative and empty entries are left
// out: a program is never taken from whatever the current folder is). Without
// PATH, the system's default search path.
std::vector<std::filesystem::path> searchPath();

struct Lookup {
    std::optional<std::filesystem::path> program;  // a runnable regular file
    bool foundNotRunnable = false;                  // a matching file exists but may not be run
};

// In each folder in turn: the entry spelt exactly `name`, else one equal to it
// ignoring case, else (for a name ending in ".exe", any case) one equal to the
// name without that ending ignoring case. Only runnable regular files count.
Lookup findProgram(std::string_view name, const std::vector<std::filesystem::path>& folders);

// `program` itself when it is a runnable regular file.
Lookup checkProgram(const std::filesystem::path& program);

}  // namespace platform::shell
