// Feeds arbitrary bytes to the SubRip caption reader: it must keep what it
// can read, skip the rest, and never read out of bounds. What it keeps is
// well formed: entries in order, each ending no earlier than it starts, with
// text of valid UTF-8, and the lookups agree with the entries.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/video/subrip.h"

namespace {

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto captions = platform::video::parseSubRip(std::as_bytes(std::span<const std::uint8_t>(data, size)));
    for (std::size_t i = 0; i < captions.entries.size(); ++i) {
        const auto& e = captions.entries[i];
        if (e.end < e.start || e.text.empty() || !validUtf8(e.text)) __builtin_trap();
        if (i > 0 && e.start < captions.entries[i - 1].start) __builtin_trap();
        if (const auto* shown = captions.at(e.start); shown && (e.start < shown->start || !(e.start < shown->end)))
            __builtin_trap();
        if (const auto next = captions.nextChange(e.start); next && !(*next > e.start)) __builtin_trap();
    }
    if (captions.skippedLines < 0 || (captions.skippedLines > 0 && captions.firstSkippedLine < 1)) __builtin_trap();
    return 0;
}
