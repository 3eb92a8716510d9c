#pragma once
// Builds wave files byte by byte for the tests: chunks, fmt contents and
// sample data, so that each test shows the layout it feeds the parser.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace wave_bytes {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

inline void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

inline void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

inline void putTag(Bytes& b, std::string_view tag) {
    for (char c : tag) b.push_back(static_cast<std::uint8_t>(c));
}

// A chunk with its header; `declared` overrides the size field (for lying files).
inline Bytes chunk(std::string_view id, const Bytes& body, std::int64_t declared = -1, bool pad = true) {
    Bytes b;
    putTag(b, id);
    put32(b, declared >= 0 ? static_cast<std::uint32_t>(declared) : static_cast<std::uint32_t>(body.size()));
    append(b, body);
    if (pad && body.size() % 2 == 1) b.push_back(0);
    return b;
}

// "RIFF" size "WAVE" followed by the given chunks; `declared` overrides the RIFF size.
inline Bytes riff(std::initializer_list<Bytes> chunks, std::int64_t declared = -1) {
    Bytes body;
    putTag(body, "WAVE");
    for (const Bytes& c : chunks) append(body, c);
    Bytes b;
    putTag(b, "RIFF");
    put32(b, declared >= 0 ? static_cast<std::uint32_t>(declared) : static_cast<std::uint32_t>(body.size()));
    append(b, body);
    return b;
}

// The 16 bytes every fmt chunk starts with.
inline Bytes format(unsigned tag, unsigned channels, std::uint32_t rate, unsigned blockAlign, unsigned bits) {
    Bytes b;
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * blockAlign);
    put16(b, blockAlign);
    put16(b, bits);
    return b;
}

inline Bytes pcmFormat(unsigned channels, std::uint32_t rate, unsigned bits) {
    return format(1, channels, rate, channels * bits / 8, bits);
}

// An extensible fmt chunk body: `bits` a sample's container, `validBits` of
// them used, the speaker mask, and the sub-format given by its classic tag.
inline Bytes extensibleFormat(unsigned channels, std::uint32_t rate, unsigned bits, unsigned validBits,
                              std::uint32_t speakerMask, unsigned subFormat) {
    Bytes b = format(0xfffe, channels, rate, channels * bits / 8, bits);
    put16(b, 22);
    put16(b, validBits);
    put32(b, speakerMask);
    put16(b, subFormat);
    append(b, {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    return b;
}

inline Bytes samples16(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values) put16(b, static_cast<unsigned>(v) & 0xffff);
    return b;
}

// An MS ADPCM fmt chunk body with the given coefficient pairs.
inline Bytes msAdpcmFormat(unsigned channels, std::uint32_t rate, unsigned blockAlign,
                           std::initializer_list<std::pair<int, int>> coefficients) {
    Bytes b = format(2, channels, rate, blockAlign, 4);
    put16(b, 4 + 4 * static_cast<unsigned>(coefficients.size()));
    put16(b, (blockAlign - 7 * channels) * 2 / channels + 2);
    put16(b, static_cast<unsigned>(coefficients.size()));
    for (auto [first, second] : coefficients) {
        put16(b, static_cast<unsigned>(first) & 0xffff);
        put16(b, static_cast<unsigned>(second) & 0xffff);
    }
    return b;
}

inline Bytes imaAdpcmFormat(unsigned channels, std::uint32_t rate, unsigned blockAlign) {
    Bytes b = format(0x11, channels, rate, blockAlign, 4);
    put16(b, 2);
    put16(b, (blockAlign - 4 * channels) * 8 / (4 * channels) + 1);
    return b;
}

}  // namespace wave_bytes
