#pragma once
// Small helpers for the recorder's line-based text files.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace recorder {

std::string readTextFile(const std::filesystem::path& file);
// The words of `line`, split at spaces; `count` words at most, the last
// taking the rest of the line.
std::vector<std::string> splitWords(std::string_view line, std::size_t count = 0);
std::string_view trim(std::string_view s);
// Whole lines, without their end-of-line characters.
std::vector<std::string_view> splitLines(std::string_view text);
// An integer, or a std::runtime_error saying what `what` should have been.
int toInt(std::string_view word, std::string_view what);
double toSeconds(std::string_view word, std::string_view what);

}  // namespace recorder
