// Microsoft RLE as AVI files carry it (compression 1: 8 bits, 2: 4 bits per
// pixel): the rows bottom up, as pairs of bytes
//   n, v     n pixels of index v (4 bits: the two nibbles of v in turn)
//   0, 0     end of the row; 0, 1 end of the picture
//   0, 2     then dx, dy: move right and up
//   0, n>2   n indices follow, padded to a whole number of 16-bit words.
// The pixels a frame does not reach (moved over, left at a row's end or
// after the end) keep the previous frame's indices; a frame whose chunk is
// exactly the size of the uncompressed picture is stored uncompressed (so
// the encoders of the period stored many key frames).
//
// The bitmap reader's expander (platform/graphics/bmp_rle) reads the same
// commands into a fresh picture, cutting runs at the right edge; this one
// builds on the last frame and refuses a run or a move that leaves the
// picture. One expander with both policies could serve both later.
#include "platform/video/codecs/block_targets.h"
#include "platform/video/codecs/codec_makers.h"
#include "platform/video/codecs/palettised_codec.h"

namespace platform::video::codecs {

namespace {

// Puts the frame's indices in stored order (bottom row first, left to right,
// never back) and keeps every pixel it passes over, so that each pixel is
// written once.
class RleCursor {
public:
    RleCursor(IndexTarget& target, int width, int height) : target_(target), width_(width), height_(height) {}

    bool inside(int count) const { return row_ < height_ && count <= width_ - x_; }
    // Puts `count` indices, the index of pixel i being `indexOf(i)`; the
    // caller has checked that they fit in the row.
    template <typename IndexOf>
    void put(int count, IndexOf indexOf) {
        keepUpTo(row_, x_);
        const int y = height_ - 1 - row_;
        for (int i = 0; i < count; ++i) target_.put(x_ + i, y, indexOf(i));
        x_ += count;
        keptX_ = x_;
    }
    void endRow() {
        ++row_;
        x_ = 0;
    }
    // A move to the right and up; false when it leaves the picture (a move
    // just past the last row, where nothing more can be drawn, is allowed).
    bool move(int dx, int dy) {
        if (dx > width_ - x_ || dy > height_ - row_) return false;
        x_ += dx;
        row_ += dy;
        return true;
    }
    bool pastLastRow() const { return row_ >= height_; }
    // Keeps every pixel not drawn yet.
    void finish() { keepUpTo(height_, 0); }

private:
    // Keeps the pixels from the last drawn one up to (row, x), not included.
    void keepUpTo(int row, int x) {
        while (keptRow_ < row) {
            target_.keep(keptX_, height_ - 1 - keptRow_, width_ - keptX_);
            ++keptRow_;
            keptX_ = 0;
        }
        if (keptRow_ < height_ && x > keptX_) {
            target_.keep(keptX_, height_ - 1 - keptRow_, x - keptX_);
            keptX_ = x;
        }
    }

    IndexTarget& target_;
    int width_, height_;
    int x_ = 0, row_ = 0;          // where the next pixel goes
    int keptX_ = 0, keptRow_ = 0;  // every pixel before this one is written
};

std::uint8_t nibble(std::uint8_t byte, int i) { return static_cast<std::uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F); }

bool expand(std::span<const std::uint8_t> chunk, bool fourBit, RleCursor& cursor) {
    const std::uint8_t* data = chunk.data();
    const std::size_t size = chunk.size();
    std::size_t at = 0;
    // Data may end after any whole command, the rest kept.
    while (size - at >= 2) {
        const std::uint8_t count = data[at];
        const std::uint8_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            if (!cursor.inside(count)) return false;
            if (fourBit) cursor.put(count, [value](int i) { return nibble(value, i); });
            else cursor.put(count, [value](int) { return value; });
        } else if (value == 0) {
            if (cursor.pastLastRow()) return false;
            cursor.endRow();
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (size - at < 2) return false;
            if (!cursor.move(data[at], data[at + 1])) return false;
            at += 2;
        } else {
            const std::size_t bytes = fourBit ? (value + 1u) / 2u : value;
            if (size - at < bytes || !cursor.inside(value)) return false;
            const std::uint8_t* literal = data + at;
            if (fourBit) cursor.put(value, [literal](int i) { return nibble(literal[i / 2], i); });
            else cursor.put(value, [literal](int i) { return literal[i]; });
            // The pad byte of the chunk's last command may be missing.
            at = std::min(size, at + ((bytes + 1) & ~std::size_t{1}));
        }
    }
    return at == size;
}

class MsRleCodec final : public PalettisedCodec {
public:
    explicit MsRleCodec(const PictureFormat& format)
        : PalettisedCodec(format), fourBit_(format.bitCount == 4),
          stride_((static_cast<std::size_t>(format.width) * static_cast<std::size_t>(format.bitCount) + 31) / 32 * 4) {}

private:
    bool decodeIndices(std::span<const std::uint8_t> chunk, IndexTarget& target) override {
        if (chunk.size() == stride_ * static_cast<std::size_t>(height())) {
            uncompressed(chunk, target);
            return true;
        }
        RleCursor cursor(target, width(), height());
        if (!expand(chunk, fourBit_, cursor)) return false;
        cursor.finish();
        return true;
    }

    void uncompressed(std::span<const std::uint8_t> chunk, IndexTarget& target) const {
        for (int y = 0; y < height(); ++y) {
            const std::uint8_t* row = chunk.data() + stride_ * static_cast<std::size_t>(height() - 1 - y);
            for (int x = 0; x < width(); ++x) target.put(x, y, fourBit_ ? nibble(row[x / 2], x) : row[x]);
        }
    }

    bool fourBit_;
    std::size_t stride_;
};

}  // namespace

std::unique_ptr<VideoCodec> makeMsRleCodec(const PictureFormat& format) {
    if ((format.compression == 1 && format.bitCount == 8) || (format.compression == 2 && format.bitCount == 4))
        return std::make_unique<MsRleCodec>(format);
    return nullptr;
}

}  // namespace platform::video::codecs
