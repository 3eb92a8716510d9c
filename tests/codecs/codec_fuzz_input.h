#pragma once
// The input of the picture decoders' differential fuzz target: a stream's
// format chunk, then its chunks, each length-prefixed (little-endian):
//   u16 format size, format chunk (BITMAPINFOHEADER ...),
//   then up to kMaxChunks of: u8 kind (0 frame, 1 palette change), u16 size, data.
// A palette change is laid out as in an AVI file: first entry, count (0 for
// 256), two flag bytes, then red, green, blue, flags for each entry.
#include <cstdint>
#include <span>
#include <vector>

#include "tests/codecs/avi_writer.h"

namespace wirsk_test {

constexpr std::size_t kMaxChunks = 8;

struct FuzzInput {
    std::span<const std::uint8_t> format;
    struct Chunk {
        bool paletteChange;
        std::span<const std::uint8_t> data;
    };
    std::vector<Chunk> chunks;
};

// Reads as much of the layout as the data holds; nothing without a format.
inline bool parseFuzzInput(std::span<const std::uint8_t> data, FuzzInput& out) {
    if (data.size() < 2) return false;
    const std::size_t formatSize = data[0] | data[1] << 8;
    if (data.size() - 2 < formatSize) return false;
    out.format = data.subspan(2, formatSize);
    std::size_t at = 2 + formatSize;
    while (data.size() - at >= 3 && out.chunks.size() < kMaxChunks) {
        const bool palette = (data[at] & 1) != 0;
        const std::size_t size = data[at + 1] | data[at + 2] << 8;
        at += 3;
        const std::size_t n = std::min(size, data.size() - at);
        out.chunks.push_back({palette, data.subspan(at, n)});
        at += n;
    }
    return true;
}

inline Bytes fuzzInput(const Bytes& format, const std::vector<AviChunk>& chunks) {
    Bytes b;
    u16(b, static_cast<unsigned>(format.size()));
    append(b, format);
    std::size_t taken = 0;
    for (const AviChunk& c : chunks) {
        if (taken++ == kMaxChunks || c.data.size() > 0xFFFF) break;
        u8(b, c.id == "00pc" ? 1 : 0);
        u16(b, static_cast<unsigned>(c.data.size()));
        append(b, c.data);
    }
    return b;
}

}  // namespace wirsk_test
