/*
 * Reads SubRip captions into a list sorted by start time and answers which caption belongs to a
 * moment of playback. loadSubRip reads the file's bytes and gives them to parseSubRip, which
 * settles the encoding, then walks the lines through a small state machine and cleans each text
 * line with withoutTags. Lines that cannot be used are counted, not treated as errors, and
 * loadSubRip reports them. The lookups at and nextChange search by halves, so they depend on the
 * sort that ends the parsing.
 */
#include "platform/video/subrip.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include "platform/text/cp1250.h"

namespace platform::video {

namespace {

// Files larger than this are not captions; only their beginning is read.
constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

// Decodes every character rather than looking only at lead bytes, as Windows-1250 letters can
// resemble them: 0xB9 can start no character and fails at once, while 0xF3 passes for the lead of
// four bytes and fails when a plain letter follows it.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;  // cut off by the end
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Rejects overlong forms (C0 80 gives 0, below the minimum 0x80 for two bytes), values
        // past the last code point, and surrogates.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// "hh:mm:ss,mmm" (a dot is taken for the comma, as some writers use it).
std::optional<Duration> parseTime(std::string_view s) {
    // Each field takes one to four digits, so the values stay small; a fifth digit is left over
    // and fails the separator or the end check. "00:01:02,500" gives ((0 * 60 + 1) * 60 + 2) *
    // 1000 + 500 = 62500 ms.
    int parts[4] = {0, 0, 0, 0};
    const char seps[3] = {':', ':', ','};
    std::size_t i = 0;
    for (int p = 0; p < 4; ++p) {
        const std::size_t begin = i;
        long v = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - begin < 4) v = v * 10 + (s[i++] - '0');
        if (i == begin) return std::nullopt;
        parts[p] = static_cast<int>(v);
        if (p < 3) {
            if (i >= s.size() || (s[i] != seps[p] && !(p == 2 && s[i] == '.'))) return std::nullopt;
            ++i;
        }
    }
    if (i != s.size() || parts[1] > 59 || parts[2] > 59 || parts[3] > 999) return std::nullopt;
    const long long ms = ((parts[0] * 60LL + parts[1]) * 60 + parts[2]) * 1000 + parts[3];
    return std::chrono::duration_cast<Duration>(std::chrono::milliseconds(ms));
}

// The result is a view into the same storage. '\r' is cut at the end only, where files with CRLF
// lines leave it.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// "start --> end", with anything after the end (position hints) ignored.
std::optional<std::pair<Duration, Duration>> parseRange(std::string_view line) {
    const std::size_t arrow = line.find("-->");
    if (arrow == std::string_view::npos) return std::nullopt;
    const auto start = parseTime(trimmed(line.substr(0, arrow)));
    std::string_view rest = trimmed(line.substr(arrow + 3));
    // Without a space, find gives npos and substr keeps the whole rest.
    rest = rest.substr(0, rest.find(' '));
    const auto end = parseTime(rest);
    // An end equal to the start is accepted, though such an entry is never shown, since at() takes
    // the end as exclusive.
    if (!start || !end || *end < *start) return std::nullopt;
    return std::make_pair(*start, *end);
}

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "pominięto 3 błędne wiersze (pierwszy w wierszu 2)", the noun in the
// form the count asks for.
std::string skippedReport(int count, int first) {
    if (count == 1) return "pominięto błędny wiersz " + std::to_string(first);
    // Polish takes the "few" form for counts ending in 2 to 4, except those ending in 12 to 14: 3
    // and 22 give "błędne wiersze", 5, 12 and 112 give "błędnych wierszy".
    const int tens = count % 100;
    const bool few = count % 10 >= 2 && count % 10 <= 4 && (tens < 12 || tens > 14);
    return "pominięto " + std::to_string(count) + (few ? " błędne wiersze" : " błędnych wierszy") +
           " (pierwszy w wierszu " + std::to_string(first) + ")";
}

// Only s is folded, and only its ASCII letters; the second argument must already be in lower case.
bool lowerEquals(std::string_view s, std::string_view lower) {
    return s.size() == lower.size() && std::equal(s.begin(), s.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

// The formatting tags of SubRip files: <i>, <b>, <u>, <s> and <font ...>, and
// their ends. Anything else between angle brackets is text ("a < b > c").
bool formattingTag(std::string_view inside) {
    if (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
    const std::string_view name = inside.substr(0, inside.find_first_of(" \t"));
    // The name ends at the first blank, so a shorter name means that something follows it: "font
    // color=red" passes, "i think" does not and stays in the text.
    if (name.size() < inside.size() && !lowerEquals(name, "font")) return false;  // attributes: only <font ...>
    return lowerEquals(name, "i") || lowerEquals(name, "b") || lowerEquals(name, "u") || lowerEquals(name, "s") ||
           lowerEquals(name, "font");
}

// The place an override block {\...} asks for, if it holds a position tag.
std::optional<CaptionPlace> placeOf(std::string_view overrides) {
    // Moves on past tags with other digits, so "\an5\an8" still gives top.
    for (std::size_t at = overrides.find("\\an"); at != std::string_view::npos; at = overrides.find("\\an", at + 1)) {
        if (at + 3 >= overrides.size()) break;
        const char digit = overrides[at + 3];
        if (digit >= '1' && digit <= '3') return CaptionPlace::bottom;
        if (digit >= '7' && digit <= '9') return CaptionPlace::top;
    }
    return std::nullopt;
}

}  // namespace

// Copies the line character by character and jumps over whole tags. A brace without a backslash
// after it, or any bracket that is never closed, is copied as text. An already set place is kept,
// so a caller that passes the same one for several lines gets the first position tag among them.
std::string withoutTags(std::string_view line, std::optional<CaptionPlace>& place) {
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '{' && i + 1 < line.size() && line[i + 1] == '\\') {
            const std::size_t close = line.find('}', i);
            if (close != std::string_view::npos) {
                if (!place) place = placeOf(line.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
        } else if (c == '<') {
            const std::size_t close = line.find('>', i);
            if (close != std::string_view::npos && formattingTag(line.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return std::string(trimmed(out));
}

Captions parseSubRip(std::span<const std::byte> bytes) {
    Captions out;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), std::min(bytes.size(), kMaxBytes));
    // The mark would otherwise stick to the first line, and an entry number there would no longer
    // be all digits.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string converted;
    if (!validUtf8(text)) {
        // text becomes a view of converted, which therefore has to live until the parsing ends.
        converted = cp1250ToUtf8(text);
        text = converted;
        out.windows1250 = true;
    }
    const auto skip = [&out](int line) {
        if (out.skippedLines++ == 0) out.firstSkippedLine = line;
    };

    // Entries are read line by line: an optional number, the time range, then
    // text up to a blank line. Lines that fit nowhere are skipped.
    enum class State { between, text, skipping } state = State::between;
    CaptionEntry entry;  // the one being read while in State::text
    std::optional<CaptionPlace> place;  // the first position tag of its text
    // Stores the current entry if it has text and clears it for the next one. It leaves state
    // alone, so the caller sets that where it changes. An entry without any visible text is
    // dropped and not counted as skipped.
    const auto finish = [&] {
        if (state == State::text && !entry.text.empty()) {
            entry.place = place.value_or(CaptionPlace::bottom);
            out.entries.push_back(std::move(entry));
        }
        entry = {};
        place.reset();
    };
    int number = 0;
    std::size_t pos = 0;
    // Whether the line after the one being read is a time range.
    const auto rangeFollows = [&] {
        // pos has already moved past the current line, so this looks ahead without consuming
        // anything.
        if (pos >= text.size()) return false;
        const std::size_t nl = text.find('\n', pos);
        return parseRange(trimmed(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos)))
            .has_value();
    };
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // One past the size ends the loop after a last line without a newline.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++number;
        const std::string_view line = trimmed(raw);
        if (line.empty()) {
            finish();
            state = State::between;
            continue;
        }
        switch (state) {
            case State::between:
                if (allDigits(line)) continue;  // the entry's number
                if (const auto range = parseRange(line)) {
                    entry = CaptionEntry{range->first, range->second, {}};
                    state = State::text;
                } else {
                    // A damaged time line: its entry's text goes with it.
                    skip(number);
                    // Every line up to the next blank one is now counted as skipped too.
                    state = State::skipping;
                }
                break;
            case State::text:
                // The next entry's number, without the blank line before it.
                if (allDigits(line) && rangeFollows()) break;
                // Also reached after a bare number was passed over above; state stays text, as the
                // new entry's text comes next.
                if (const auto range = line.find("-->") != std::string_view::npos ? parseRange(line) : std::nullopt) {
                    // A new entry without the blank line before it.
                    finish();
                    entry = CaptionEntry{range->first, range->second, {}};
                    break;
                }
                if (std::string shown = withoutTags(line, place); !shown.empty()) {
                    if (!entry.text.empty()) entry.text += '\n';
                    entry.text += shown;
                }
                break;
            case State::skipping: skip(number); break;
        }
    }
    finish();
    // Being stable, the sort keeps file order among equal starts, and at(), which walks backwards,
    // tries the later one first.
    std::stable_sort(out.entries.begin(), out.entries.end(),
                     [](const CaptionEntry& a, const CaptionEntry& b) { return a.start < b.start; });
    return out;
}

const CaptionEntry* Captions::at(Duration position) const {
    // The latest entry begun by `position` that has not ended.
    auto it = std::upper_bound(entries.begin(), entries.end(), position,
                               [](Duration p, const CaptionEntry& e) { return p < e.start; });
    while (it != entries.begin()) {
        --it;
        // The end is exclusive: an entry from 1 s to 4 s is shown at 1 s and no longer at 4 s.
        if (position < it->end) return &*it;
        if (entries.end() - it > 64) break;  // overlaps reach back only so far
    }
    return nullptr;
}

// The change is the next start or the end of the shown entry, whichever comes first. With one
// entry from 1 s to 4 s and another starting at 3 s, position 2 s gives 3 s. Nothing is returned
// when no entry starts later and none is shown.
std::optional<Duration> Captions::nextChange(Duration position) const {
    std::optional<Duration> next;
    const auto consider = [&](Duration t) {
        if (t > position && (!next || t < *next)) next = t;
    };
    auto it = std::upper_bound(entries.begin(), entries.end(), position,
                               [](Duration p, const CaptionEntry& e) { return p < e.start; });
    if (it != entries.end()) consider(it->start);
    if (const CaptionEntry* now = at(position)) consider(now->end);
    return next;
}

std::optional<Captions> loadSubRip(const std::filesystem::path& file, std::string_view name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    bytes.resize(kMaxBytes);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets the stream's fail bit, but gcount still tells how much
    // arrived.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    Captions captions = parseSubRip(std::string_view(bytes));
    // Shared by all calls in the process, so the lock covers both the set and the printing. A path
    // enters the set only when it had skipped lines.
    static std::mutex mutex;
    static std::set<std::filesystem::path> reported;
    const std::lock_guard lock(mutex);
    if (captions.skippedLines > 0 && reported.insert(file).second)
        std::fprintf(stderr, "Napisy „%.*s”: %s.\n", static_cast<int>(name.size()), name.data(),
                     skippedReport(captions.skippedLines, captions.firstSkippedLine).c_str());
    return captions;
}

}  // namespace platform::video
