#include "tests/lessons/stub_programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace lesson_tests {

namespace fs = std::filesystem;

namespace {

// Writes its arguments, one a line, next to itself, named after itself; the
// finished record is moved into place so that it is never read half written.
// The search path is the stubs' folder alone, so the script names its own tools.
constexpr const char* kStub = R"(#!/bin/sh
PATH=/usr/bin:/bin
here="${0%/*}"
name="${0##*/}"
printf '%s\n' "$@" > "$here/$name.part"
mv "$here/$name.part" "$here/$name.ran"
)";

}  // namespace

StubPrograms::StubPrograms() {
    std::string pattern = (fs::temp_directory_path() / "lesson-stubs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no folder for the stub programs");
    folder_ = pattern;
    if (const char* path = std::getenv("PATH")) savedPath_ = path;
    ::setenv("PATH", folder_.c_str(), 1);
}

StubPrograms::~StubPrograms() {
    if (savedPath_)
        ::setenv("PATH", savedPath_->c_str(), 1);
    else
        ::unsetenv("PATH");
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void StubPrograms::add(const std::string& name) {
    const fs::path program = folder_ / name;
    std::ofstream(program) << kStub;
    ::chmod(program.c_str(), 0755);
}

bool StubPrograms::ran(const std::string& name) const { return fs::exists(folder_ / (name + ".ran")); }

std::optional<std::string> StubPrograms::waitForRun(const std::string& name, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!ran(name)) {
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(folder_ / (name + ".ran"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace lesson_tests
