#pragma once
// Where the block decoders (MS Video-1, Cinepak) put their pixels: straight
// into the picture for the true-colour variants, into an index plane and the
// picture through the palette for the palettised ones. Coordinates are the
// picture's, rows top to bottom; callers keep them inside it.
#include <cstring>

#include "platform/video/codecs/codec_support.h"

namespace platform::video::codecs {

// True colour: a value is a pixel; kept pixels come from the previous picture
// (black before the first).
class PixelTarget {
public:
    using Value = Pixel;
    PixelTarget(Image& into, std::span<const Pixel> previous)
        : out_(into.pixels().data()), width_(into.width()),
          previous_(previous.size() == into.pixels().size() ? previous.data() : nullptr) {}

    void put(int x, int y, Pixel value) { out_[at(x, y)] = value; }
    // Keeps `count` pixels of row y from x on.
    void keep(int x, int y, int count) {
        Pixel* to = out_ + at(x, y);
        if (!previous_) {
            std::fill(to, to + count, colors::black);
        } else if (previous_ != out_) {
            std::memcpy(to, previous_ + at(x, y), static_cast<std::size_t>(count) * sizeof(Pixel));
        }
    }

private:
    std::size_t at(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    Pixel* out_;
    int width_;
    const Pixel* previous_;
};

// Palettised: a value is an index; kept pixels keep their index and take its
// colour from the current palette.
class IndexTarget {
public:
    using Value = std::uint8_t;
    IndexTarget(IndexPlanes& planes, const Palette& palette, Image& into)
        : next_(planes.next()), good_(planes.good()), out_(into.pixels().data()), width_(into.width()),
          palette_(palette) {}

    void put(int x, int y, std::uint8_t value) {
        const std::size_t i = at(x, y);
        next_[i] = value;
        out_[i] = palette_[value];
    }
    void keep(int x, int y, int count) {
        const std::size_t first = at(x, y);
        for (std::size_t i = first; i < first + static_cast<std::size_t>(count); ++i) {
            next_[i] = good_[i];
            out_[i] = palette_[good_[i]];
        }
    }

private:
    std::size_t at(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    std::uint8_t* next_;
    const std::uint8_t* good_;
    Pixel* out_;
    int width_;
    const Palette& palette_;
};

}  // namespace platform::video::codecs
