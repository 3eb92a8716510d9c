#pragma once
// An owned 32-bit image (0xAARRGGBB pixels, rows top to bottom) and the few
// drawing operations the compositor and the controls need.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"

namespace platform {

class Image {
public:
    Image() = default;
    Image(int width, int height, Pixel fill = colors::black);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    Pixel at(int x, int y) const { return pixels_[index(x, y)]; }
    Pixel& at(int x, int y) { return pixels_[index(x, y)]; }
    std::span<Pixel> row(int y) { return {pixels_.data() + index(0, y), static_cast<std::size_t>(width_)}; }
    std::span<const Pixel> row(int y) const { return {pixels_.data() + index(0, y), static_cast<std::size_t>(width_)}; }
    std::span<const Pixel> pixels() const { return pixels_; }
    std::span<Pixel> pixels() { return pixels_; }

    // Fills the part of `r` that lies inside the image.
    void fill(Rect r, Pixel color);
    // Each pixel of `r` inside the image becomes the bitwise AND of itself and `color`.
    void maskFill(Rect r, Pixel color);
    // Copies `source` with its top-left corner at `at`, clipped to `clip` and to
    // the image. With `blend`, source alpha is honoured; otherwise pixels are copied.
    void draw(const Image& source, Point at, Rect clip, bool blend = true);
    // Draws `source` scaled to `target` (nearest neighbour), clipped to `clip`.
    void drawStretched(const Image& source, Rect target, Rect clip, bool blend = true);
    // The pixels of `r`, clipped to the image, as a new image of r's size
    // (pixels outside the image are black).
    Image copy(Rect r) const;

    friend bool operator==(const Image&, const Image&) = default;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace platform
