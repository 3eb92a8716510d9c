#pragma once
// Captions in SubRip form (.srt): numbered entries, each a time range
// "00:00:01,500 --> 00:00:04,000" and a line or two of text, with a blank
// line between entries. The text may be UTF-8 (with or without a byte-order
// mark) or Windows-1250, told apart by whether the bytes are valid UTF-8; the
// captions hold UTF-8 either way.
//
// Of the tags that captions carry, the position tags {\an8} (the caption at
// the top of the picture; also {\an7} and {\an9}) and {\an2} (at the bottom,
// as without a tag; also {\an1} and {\an3}) are kept as the entry's place;
// every other tag (<i>, <b>, <u>, <s>, <font ...> and their ends, other {\...}
// overrides) is dropped from the text, which holds only what is shown.
//
// A damaged entry (a time range that cannot be read, an end before its
// start) is skipped with its text; the rest is kept. Nothing in a file stops
// the reading: at worst the captions are empty.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time.h"

namespace platform::video {

enum class CaptionPlace { bottom, top };

struct CaptionEntry {
    Duration start{0};
    Duration end{0};
    std::string text;  // UTF-8, its lines joined by '\n', without tags
    CaptionPlace place = CaptionPlace::bottom;
};

// A line of caption text without its tags; the first position tag it holds,
// if any, goes to `place`.
std::string withoutTags(std::string_view line, std::optional<CaptionPlace>& place);

struct Captions {
    std::vector<CaptionEntry> entries;  // in order of their start
    // The lines that were skipped, and the number of the first of them (from 1).
    int skippedLines = 0;
    int firstSkippedLine = 0;
    bool windows1250 = false;  // the text was not UTF-8

    // The entry shown at `position` (the latest one begun, if several overlap).
    const CaptionEntry* at(Duration position) const;
    // The next moment after `position` at which what at() gives changes.
    std::optional<Duration> nextChange(Duration position) const;
};

Captions parseSubRip(std::span<const std::byte> bytes);
inline Captions parseSubRip(std::string_view text) {
    return parseSubRip(std::as_bytes(std::span<const char>(text.data(), text.size())));
}

// Reads `file`; nothing when it does not exist or cannot be read. Skipped
// lines are reported in one line on standard error, naming the file as `name`,
// the first time the file is read in the run (a lesson seen again says nothing).
std::optional<Captions> loadSubRip(const std::filesystem::path& file, std::string_view name);

}  // namespace platform::video
