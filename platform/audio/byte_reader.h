#pragma once
// Little-endian reads from a span of bytes. Each read checks its offset
// against the span's size and throws platform::Error rather than read past
// the end, so a parser's slip shows up as a damaged-file error.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace platform::audio::detail {

inline bool fits(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count) {
    return offset <= bytes.size() && count <= bytes.size() - offset;
}

inline void require(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count) {
    if (!fits(bytes, offset, count)) throw Error("Plik dźwiękowy jest uszkodzony: dane kończą się przedwcześnie.");
}

// Refuses a damaged wave file, saying what is wrong with it.
[[noreturn]] inline void damaged(std::string_view what) {
    throw Error("Plik dźwiękowy jest uszkodzony: " + std::string(what) + ".");
}

inline std::uint8_t u8(std::span<const std::uint8_t> bytes, std::size_t offset) {
    require(bytes, offset, 1);
    return bytes[offset];
}

inline std::uint16_t u16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    require(bytes, offset, 2);
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::int16_t i16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int16_t>(u16(bytes, offset));
}

inline std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    require(bytes, offset, 4);
    return static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) | (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

}  // namespace platform::audio::detail
