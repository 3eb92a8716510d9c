#pragma once
// What the picture decoders share: reading stored numbers, expanding 5- and
// 6-bit channels to 8 bits, the colour table, and the index planes of the
// palettised formats whose frames build on the one before.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/image.h"

namespace platform::video::codecs {

inline std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
inline std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
inline std::uint32_t be24(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}
inline std::uint32_t be32(const std::uint8_t* p) { return be24(p) << 8 | p[3]; }

// A channel of `bits` bits widened to 8 by repeating its high bits below it,
// so that the lowest and highest values become 0 and 255.
constexpr std::uint32_t widen5(std::uint32_t v) { return v << 3 | v >> 2; }
constexpr std::uint32_t widen6(std::uint32_t v) { return v << 2 | v >> 4; }

// A 15-bit colour (x-r5-g5-b5, the top bit ignored) as an opaque pixel.
constexpr Pixel fromRgb555(std::uint32_t c) {
    return 0xFF000000u | widen5(c >> 10 & 0x1F) << 16 | widen5(c >> 5 & 0x1F) << 8 | widen5(c & 0x1F);
}

// The 256 entries of a colour table; entries the stream never set are black.
class Palette {
public:
    Palette() { entries_.fill(colors::black); }
    explicit Palette(std::span<const Pixel> initial) : Palette() { change(0, initial); }
    void change(int first, std::span<const Pixel> entries) {
        if (first < 0 || first >= 256) return;
        const std::size_t n = std::min(entries.size(), static_cast<std::size_t>(256 - first));
        for (std::size_t i = 0; i < n; ++i) entries_[static_cast<std::size_t>(first) + i] = entries[i] | 0xFF000000u;
    }
    Pixel operator[](std::uint8_t index) const { return entries_[index]; }

private:
    std::array<Pixel, 256> entries_{};
};

// The last good frame of a palettised stream as palette indices, and the
// frame being decoded. A palette change recolours the pixels a frame keeps,
// as it recoloured the whole screen on the displays of the period: kept
// pixels are taken by index, through the palette of the frame that keeps
// them. Before the first frame every index is 0.
class IndexPlanes {
public:
    IndexPlanes(int width, int height)
        : width_(width), size_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
          planes_{std::vector<std::uint8_t>(size_, 0), std::vector<std::uint8_t>(size_, 0)} {}

    int width() const { return width_; }
    std::uint8_t* next() { return planes_[1 - good_].data(); }
    const std::uint8_t* good() const { return planes_[good_].data(); }
    // The decoded frame becomes the last good one.
    void accept() { good_ = 1 - good_; }

private:
    int width_;
    std::size_t size_;
    std::array<std::vector<std::uint8_t>, 2> planes_;
    int good_ = 0;
};

// Writes the pixels of the last good indexed frame through `palette` (an
// empty chunk: the picture repeats, recoloured if the palette changed).
void renderIndices(const IndexPlanes& planes, const Palette& palette, Image& into);

// An empty chunk of a true-colour stream: the previous picture again, or
// black before the first.
void repeatPrevious(std::span<const Pixel> previous, Image& into);

}  // namespace platform::video::codecs
