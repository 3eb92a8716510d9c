#include "platform/graphics/bmp_rle.h"

#include <algorithm>

#include "platform/graphics/bmp_header.h"

namespace platform::bmp {

namespace {

// Every command must stay inside the picture: a run or literal that would
// pass the end of its row or be drawn above the top row, and a jump that
// would leave the picture, make the data damaged. A row ends where its stored
// form would, padded to four bytes: encoders (ImageMagick's among them) write
// the padding as pixels, which are dropped.
class Expander {
public:
    Expander(int width, int height, int paddedWidth)
        : width_(width), height_(height), paddedWidth_(paddedWidth),
          out_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

    // Puts `count` pixels at the current position, taking the index of pixel
    // i from `indexOf(i)`, and moves on.
    template <typename IndexOf>
    void put(int count, IndexOf indexOf) {
        if (y_ >= height_ || count > paddedWidth_ - x_) throw FormatError{Fault::damaged};
        const std::size_t row = static_cast<std::size_t>(height_ - 1 - y_) * static_cast<std::size_t>(width_);
        for (int i = 0; i < count && x_ + i < width_; ++i) out_[row + static_cast<std::size_t>(x_ + i)] = indexOf(i);
        x_ += count;
    }
    // A line end past the last row moves nowhere: nothing more can be drawn.
    void endLine() {
        x_ = 0;
        y_ = y_ < height_ ? y_ + 1 : height_;
    }
    void jump(int dx, int dy) {
        if (dx > paddedWidth_ - x_ || dy > height_ - y_) throw FormatError{Fault::damaged};
        x_ += dx;
        y_ += dy;
    }
    bool allRowsDone() const { return y_ >= height_; }
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    int width_, height_, paddedWidth_;
    int x_ = 0, y_ = 0;  // y counts stored rows, from the bottom of the picture
    std::vector<std::uint8_t> out_;
};

std::uint8_t nibble(std::uint8_t byte, int i) {
    return static_cast<std::uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
}

}  // namespace

std::vector<std::uint8_t> expandRle(std::span<const std::byte> data, int width, int height, bool fourBit) {
    // Pixels of a row stored padded to four bytes.
    const int bitsPerPixel = fourBit ? 4 : 8;
    const int paddedWidth = (width * bitsPerPixel + 31) / 32 * 32 / bitsPerPixel;
    Expander ex(width, height, paddedWidth);
    std::size_t at = 0;
    const auto byteAt = [&](std::size_t i) { return std::to_integer<std::uint8_t>(data[i]); };

    while (true) {
        if (data.size() - at < 2) {
            // Data that stops cleanly after the last row is complete, though
            // without its end mark; anything else is cut short.
            if (at == data.size() && ex.allRowsDone()) break;
            throw FormatError{Fault::damaged};
        }
        const std::uint8_t count = byteAt(at);
        const std::uint8_t value = byteAt(at + 1);
        at += 2;
        if (count > 0) {
            // A run of one index, or of two alternating nibbles.
            if (fourBit) ex.put(count, [value](int i) { return nibble(value, i); });
            else ex.put(count, [value](int) { return value; });
            continue;
        }
        if (value == 0) {
            ex.endLine();
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (data.size() - at < 2) throw FormatError{Fault::damaged};
            ex.jump(byteAt(at), byteAt(at + 1));
            at += 2;
        } else {
            // `value` literal pixels, padded to a whole number of 16-bit words.
            const std::size_t bytes = fourBit ? (value + 1u) / 2u : value;
            const std::size_t padded = (bytes + 1u) & ~std::size_t{1};
            if (data.size() - at < bytes) throw FormatError{Fault::damaged};
            const std::size_t first = at;
            if (fourBit) ex.put(value, [&](int i) { return nibble(byteAt(first + static_cast<std::size_t>(i) / 2), i); });
            else ex.put(value, [&](int i) { return byteAt(first + static_cast<std::size_t>(i)); });
            // The last literal run of a file may lack its pad byte.
            at = std::min(data.size(), at + padded);
        }
    }
    return ex.take();
}

}  // namespace platform::bmp
