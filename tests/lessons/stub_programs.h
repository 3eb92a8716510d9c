#pragma once
// Stand-ins for outside programs: small shell scripts in a folder of their
// own that becomes the whole search path for the test's lifetime. Each one
// records, next to itself, that it ran and with which arguments. The real
// spreadsheet program is never started.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace lesson_tests {

class StubPrograms {
public:
    StubPrograms();
    ~StubPrograms();
    StubPrograms(const StubPrograms&) = delete;
    StubPrograms& operator=(const StubPrograms&) = delete;

    // Adds a program of exactly this name.
    void add(const std::string& name);
    // The arguments (one a line) that the program of this name was started
    // with, once it has run; nothing if it has not run within `limit`.
    std::optional<std::string> waitForRun(const std::string& name,
                                          std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) const;
    // Whether the program of this name has run by now.
    bool ran(const std::string& name) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::optional<std::string> savedPath_;
};

}  // namespace lesson_tests
