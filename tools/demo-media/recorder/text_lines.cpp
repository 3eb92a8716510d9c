/*
 * Reads a whole file into memory and cuts its text into lines, words and numbers. The views from
 * trim and splitLines point into the caller's text, which must outlive them, while splitWords
 * returns copies. The number readers throw unless the entire word was used up.
 */
#include "tools/demo-media/recorder/text_lines.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace recorder {

std::string readTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// With `count` 2, "say  Good big day" gives "say" and "Good big day"; 0 sets no limit. Trimming
// after each cut swallows runs of blanks, so no empty word comes out.
std::vector<std::string> splitWords(std::string_view line, std::size_t count) {
    std::vector<std::string> words;
    line = trim(line);
    while (!line.empty()) {
        if (count != 0 && words.size() + 1 == count) {
            words.emplace_back(line);
            break;
        }
        const std::size_t end = line.find_first_of(" \t");
        words.emplace_back(line.substr(0, end));
        if (end == std::string_view::npos) break;
        line = trim(line.substr(end));
    }
    return words;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // A final '\n' leaves nothing behind it, so "a\n" is one line and "a\n\n" is two.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

int toInt(std::string_view word, std::string_view what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops quietly at the first character that doesn't fit: "12px" reads as 12, and
    // only the check of `end` rejects it.
    if (ec != std::errc() || end != word.data() + word.size())
        throw std::runtime_error("expected " + std::string(what) + ", found '" + std::string(word) + "'");
    return value;
}

double toSeconds(std::string_view word, std::string_view what) {
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Both bounds are allowed: 0 and 600 pass, -1 and 601 throw.
    if (ec != std::errc() || end != word.data() + word.size() || value < 0 || value > 600)
        throw std::runtime_error("expected " + std::string(what) + " in seconds, found '" + std::string(word) + "'");
    return value;
}

}  // namespace recorder
