/*
 * Builds AVI files in memory as byte vectors, from the inside out, and writes them to disk only at
 * the end. put16, put32 and putTag append little-endian numbers and tags to a buffer, and chunk
 * wraps such a buffer in an id and a size. list and riff are chunks whose data begins with a type
 * tag, so their sizes follow from content that is already finished. headerList joins the main
 * header and the stream lists, and a caller adds the movi data after it and passes both to riff.
 */
#pragma once
// Small AVI files written by the tests themselves, chunk by chunk, so that
// each case shows exactly the structure it is about.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace video_test {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, and bits above the sixteenth are dropped: 0x1234 becomes 34 12.
inline void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void putTag(Bytes& b, std::string_view tag) { b.insert(b.end(), tag.begin(), tag.end()); }
// The left side is taken by value, so a sum leaves both operands as they were.
inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A chunk, its odd size padded; `declared` overrides the size written.
inline Bytes chunk(std::string_view id, const Bytes& data, std::int64_t declared = -1) {
    Bytes b;
    putTag(b, id);
    // The size leaves out the 8 bytes of id and size and the pad byte. The default of -1 means the
    // real size, so a declared 0 is written as 0.
    put32(b, static_cast<std::uint32_t>(declared >= 0 ? declared : static_cast<std::int64_t>(data.size())));
    b.insert(b.end(), data.begin(), data.end());
    // Padding follows the real data, not the declared size: 3 bytes of data make a chunk of 8 + 3
    // + 1 = 12 bytes whose size says 3.
    if (data.size() % 2) b.push_back(0);
    return b;
}
// The type tag counts in the size: 32 bytes of content give a list size of 36.
inline Bytes list(std::string_view type, const Bytes& content, std::string_view id = "LIST") {
    Bytes data;
    putTag(data, type);
    return chunk(id, data + content);
}
inline Bytes riff(std::string_view form, const Bytes& content, std::int64_t declared = -1) {
    Bytes data;
    putTag(data, form);
    data = data + content;
    return chunk("RIFF", data, declared);
}

// A stream's place in the vector given to headerList is its number, which the first two digits of
// a data chunk's id must match. Rate over scale is units per second, 10 by default.
struct StreamSpec {
    std::string_view type;  // "vids" or "auds"
    std::uint32_t scale = 1;
    std::uint32_t rate = 10;
    std::uint32_t length = 0;
    Bytes format;
};

inline Bytes streamList(const StreamSpec& s) {
    Bytes h;
    putTag(h, s.type);
    put32(h, 0);  // handler
    put32(h, 0);  // flags
    put32(h, 0);  // priority, language
    put32(h, 0);  // initial frames
    put32(h, s.scale);
    put32(h, s.rate);
    put32(h, 0);  // start
    put32(h, s.length);
    put32(h, 0);  // buffer size
    put32(h, 0);  // quality
    put32(h, 0);  // sample size
    put32(h, 0);  // frame rectangle
    put32(h, 0);
    return list("strl", chunk("strh", h) + chunk("strf", s.format));
}

// A BITMAPINFOHEADER of an uncompressed picture.
inline Bytes bitmapFormat(int width, int height, int bits) {
    Bytes b;
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(width));
    put32(b, static_cast<std::uint32_t>(height));
    put16(b, 1);
    put16(b, static_cast<unsigned>(bits));
    // Six zero fields bring the header to the 40 bytes stated first; the first of them,
    // compression, means plain RGB at zero.
    for (int i = 0; i < 6; ++i) put32(b, 0);
    return b;
}

// A WAVEFORMATEX of PCM sound.
inline Bytes pcmFormat(int channels, int rate, int bits) {
    Bytes b;
    // Bytes for one sample of every channel: 1 channel of 16 bits gives 2, so 8000 samples a
    // second make 16000 bytes.
    const int block = channels * bits / 8;
    put16(b, 1);
    put16(b, static_cast<unsigned>(channels));
    put32(b, static_cast<std::uint32_t>(rate));
    put32(b, static_cast<std::uint32_t>(rate * block));
    put16(b, static_cast<unsigned>(block));
    put16(b, static_cast<unsigned>(bits));
    put16(b, 0);
    return b;
}

// 100'000 microseconds a picture is 10 a second, which agrees with the default rate of StreamSpec.
inline Bytes mainHeader(int streams, int width, int height) {
    Bytes b;
    put32(b, 100'000);
    for (int i = 0; i < 5; ++i) put32(b, 0);
    put32(b, static_cast<std::uint32_t>(streams));
    put32(b, 0);
    put32(b, static_cast<std::uint32_t>(width));
    put32(b, static_cast<std::uint32_t>(height));
    for (int i = 0; i < 4; ++i) put32(b, 0);
    return b;
}

inline Bytes headerList(const std::vector<StreamSpec>& streams, int width = 4, int height = 2) {
    Bytes content = chunk("avih", mainHeader(static_cast<int>(streams.size()), width, height));
    for (const StreamSpec& s : streams) content = content + streamList(s);
    return list("hdrl", content);
}

// Parentheses matter here: braces would make a vector of two elements, the size and the value.
inline Bytes filled(std::size_t size, std::uint8_t value) { return Bytes(size, value); }

// An older file at the path is replaced, and the temporary stream closes at the end of the
// statement, so a reader may open the file as soon as this returns.
inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}  // namespace video_test
