/*
 * Builds a whole AVI file in memory as one byte vector, from the inside out. The integer helpers
 * append at the end of a vector, chunk() and list() put a header before finished content, and
 * avi() nests the results into a RIFF file that writeFile() can put on disk. Sizes are taken from
 * the content passed in, so a part must be complete before it is wrapped. The format chunk can
 * start from bitmapInfo(), and the data of a palette-change chunk can come from paletteChange().
 */
#pragma once
// A minimal AVI writer for the decoders' test clips and fuzz seeds: one
// picture stream, its format chunk as given, frame and palette-change chunks
// in order, and an index.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace wirsk_test {

using Bytes = std::vector<std::uint8_t>;

inline void u8(Bytes& b, unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); }
inline void u16(Bytes& b, unsigned v) {
    u8(b, v & 0xFF);
    u8(b, (v >> 8) & 0xFF);
}
inline void u32(Bytes& b, std::uint32_t v) {
    u16(b, v & 0xFFFF);
    u16(b, v >> 16);
}
inline void be16(Bytes& b, unsigned v) {
    u8(b, (v >> 8) & 0xFF);
    u8(b, v & 0xFF);
}
inline void be24(Bytes& b, std::uint32_t v) {
    u8(b, (v >> 16) & 0xFF);
    be16(b, v & 0xFFFF);
}
inline void tag(Bytes& b, std::string_view f) {
    for (char c : f) u8(b, static_cast<unsigned char>(c));
}
inline void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// The size field leaves out the 8 header bytes and the padding byte that keeps the next chunk on
// an even offset: 3 data bytes give a size of 3 but take up 8 + 3 + 1 = 12 bytes.
inline Bytes chunk(std::string_view id, const Bytes& data) {
    Bytes b;
    tag(b, id);
    u32(b, static_cast<std::uint32_t>(data.size()));
    append(b, data);
    if (data.size() % 2) u8(b, 0);
    return b;
}

// The type counts as part of the list's data, so 10 bytes of content give a size field of 14.
inline Bytes list(std::string_view type, const Bytes& content) {
    Bytes data;
    tag(data, type);
    append(data, content);
    return chunk("LIST", data);
}

// A BITMAPINFOHEADER; the colour table or masks are appended by the caller.
inline Bytes bitmapInfo(int width, int height, int bitCount, std::uint32_t compression, std::uint32_t colours = 0) {
    Bytes b;
    u32(b, 40);
    u32(b, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored top to bottom; the cast keeps its two's complement bits,
    // so -2 goes out as 0xFFFFFFFE.
    u32(b, static_cast<std::uint32_t>(height));
    u16(b, 1);
    u16(b, static_cast<unsigned>(bitCount));
    u32(b, compression);
    u32(b, 0);
    u32(b, 0);
    u32(b, 0);
    u32(b, colours);
    u32(b, 0);
    return b;
}

struct AviChunk {
    std::string id;  // "00dc" for a frame, "00pc" for a palette change
    Bytes data;
};

inline Bytes avi(std::string_view handler, int width, int height, const Bytes& format, const std::vector<AviChunk>& chunks) {
    std::uint32_t frames = 0, largest = 0;
    for (const AviChunk& c : chunks) {
        if (c.id != "00pc") ++frames;
        if (c.data.size() > largest) largest = static_cast<std::uint32_t>(c.data.size());
    }
    Bytes avih;
    u32(avih, 100'000);  // ten pictures a second
    u32(avih, largest * 10);
    u32(avih, 0);
    u32(avih, 0x10);  // has an index
    u32(avih, frames);
    u32(avih, 0);
    u32(avih, 1);
    u32(avih, largest);
    u32(avih, static_cast<std::uint32_t>(width));
    u32(avih, static_cast<std::uint32_t>(height));
    for (int i = 0; i < 4; ++i) u32(avih, 0);

    Bytes strh;
    tag(strh, "vids");
    tag(strh, handler);
    u32(strh, 0x00010000);  // the palette may change
    u32(strh, 0);
    u32(strh, 0);
    u32(strh, 1);
    u32(strh, 10);
    u32(strh, 0);
    u32(strh, frames);
    u32(strh, largest);
    u32(strh, 0xFFFFFFFF);
    u32(strh, 0);
    u16(strh, 0);
    u16(strh, 0);
    u16(strh, static_cast<unsigned>(width));
    u16(strh, static_cast<unsigned>(height));

    Bytes movi, index;
    for (const AviChunk& c : chunks) {
        tag(index, c.id);
        u32(index, c.id == "00pc" ? 0x100 : 0x10);
        // Offsets count from the 'movi' type, hence the 4, and must be taken before the chunk is
        // appended. With a first chunk of 3 data bytes, the first two entries hold 4 and 16.
        u32(index, static_cast<std::uint32_t>(4 + movi.size()));
        u32(index, static_cast<std::uint32_t>(c.data.size()));
        append(movi, chunk(c.id, c.data));
    }
    Bytes strl = chunk("strh", strh);
    append(strl, chunk("strf", format));
    Bytes hdrl = chunk("avih", avih);
    append(hdrl, list("strl", strl));
    Bytes body;
    tag(body, "AVI ");
    append(body, list("hdrl", hdrl));
    append(body, list("movi", movi));
    append(body, chunk("idx1", index));
    return chunk("RIFF", body);
}

inline bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A palette-change chunk: `count` entries from `first` on, as red, green,
// blue and flags.
inline Bytes paletteChange(unsigned first, const std::vector<std::uint32_t>& rgbEntries) {
    Bytes b;
    u8(b, first);
    // A count of 256 wraps to 0, which stands for 256 in this layout.
    u8(b, rgbEntries.size() & 0xFF);
    u16(b, 0);
    for (std::uint32_t c : rgbEntries) {
        u8(b, c >> 16 & 0xFF);
        u8(b, c >> 8 & 0xFF);
        u8(b, c & 0xFF);
        u8(b, 0);
    }
    return b;
}

// A fixed sequence of pseudo-random numbers.
class Numbers {
public:
    explicit Numbers(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of a generator like this repeat soonest, so the top 24 are handed out; seed
        // 0 gives 3967065 first.
        return state_ >> 8;
    }
    // n must not be 0.
    unsigned below(unsigned n) { return next() % n; }

private:
    std::uint32_t state_;
};

}  // namespace wirsk_test
