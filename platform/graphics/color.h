#pragma once
// Colours as 32-bit pixels, 0xAARRGGBB: the layout of every image in the program.
#include <cstdint>

namespace platform {

using Pixel = std::uint32_t;

constexpr Pixel rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0xFF000000u | (Pixel{r} << 16) | (Pixel{g} << 8) | Pixel{b};
}
constexpr Pixel argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (Pixel{a} << 24) | (Pixel{r} << 16) | (Pixel{g} << 8) | Pixel{b};
}
constexpr std::uint8_t alphaOf(Pixel p) { return static_cast<std::uint8_t>(p >> 24); }
constexpr std::uint8_t redOf(Pixel p) { return static_cast<std::uint8_t>(p >> 16); }
constexpr std::uint8_t greenOf(Pixel p) { return static_cast<std::uint8_t>(p >> 8); }
constexpr std::uint8_t blueOf(Pixel p) { return static_cast<std::uint8_t>(p); }

namespace colors {
constexpr Pixel black = rgb(0, 0, 0);
constexpr Pixel white = rgb(255, 255, 255);
constexpr Pixel yellow = rgb(255, 255, 0);
constexpr Pixel blue = rgb(0, 0, 255);
constexpr Pixel red = rgb(255, 0, 0);
// The standard system colours of the desktop the course was made for.
constexpr Pixel buttonFace = rgb(192, 192, 192);
constexpr Pixel buttonHighlight = rgb(255, 255, 255);
constexpr Pixel buttonShadow = rgb(128, 128, 128);
constexpr Pixel windowText = rgb(0, 0, 0);
constexpr Pixel window = rgb(255, 255, 255);
constexpr Pixel highlight = rgb(0, 0, 128);
constexpr Pixel highlightText = rgb(255, 255, 255);
}  // namespace colors

}  // namespace platform
