// Microsoft Video 1: the picture in blocks of 4 x 4 pixels, from the bottom
// left, left to right and bottom to top, each block's rows bottom first too.
// A block is a 16-bit word of flags (one bit a pixel, lowest first) or a code:
//   - skip: the high byte 0x84-0x87; this block and the following ones, up to
//     ((high - 0x84) << 8 | low) in all, keep their pixels;
//   - one colour: the rest of the high bytes from 0x80 (16 bits: the word is
//     the colour; 8 bits: the low byte is the index);
//   - two colours (A for a set bit, B for a clear one) after the flags;
//   - eight colours, a pair for each quarter of the block (bottom left,
//     bottom right, top left, top right): 16 bits when the first colour has
//     its top bit set, 8 bits when the high byte is 0x90 or more.
// 16-bit colours are x-r5-g5-b5. A picture whose sides are not multiples of
// 4 (the encoders of the period made none) has its blocks from the top left
// corner, as FFmpeg places them: pixels right of and below the last whole
// blocks are not coded and keep theirs.
#include "platform/video/codecs/block_targets.h"
#include "platform/video/codecs/codec_makers.h"
#include "platform/video/codecs/palettised_codec.h"

namespace platform::video::codecs {

namespace {

// Reads colours of either width from the chunk, turning them into the
// target's values.
// The one-colour block's colour is in its code word.
struct Colour16 {
    static constexpr std::size_t size = 2;
    static Pixel read(const std::uint8_t* p) { return fromRgb555(le16(p)); }
    static Pixel fill(std::uint8_t low, std::uint8_t high) { return fromRgb555(static_cast<std::uint32_t>(high) << 8 | low); }
};
struct Colour8 {
    static constexpr std::size_t size = 1;
    static std::uint8_t read(const std::uint8_t* p) { return *p; }
    static std::uint8_t fill(std::uint8_t low, std::uint8_t) { return low; }
};

template <typename Colour, typename Target>
bool decodeBlocks(std::span<const std::uint8_t> chunk, int width, int height, Target& target) {
    constexpr bool sixteen = Colour::size == 2;
    using Value = typename Target::Value;
    const int blocksWide = width / 4;
    const int blocksHigh = height / 4;
    const std::uint8_t* data = chunk.data();
    const std::size_t size = chunk.size();
    std::size_t at = 0;
    int skip = 0;

    for (int by = 0; by < blocksHigh; ++by) {
        // Picture row of the block's lowest row: the blocks fill the picture
        // from its top left, any rows below the last whole ones uncoded.
        const int bottom = 4 * (blocksHigh - by) - 1;
        for (int bx = 0; bx < blocksWide; ++bx) {
            const int left = 4 * bx;
            if (skip > 0) {
                --skip;
                for (int py = 0; py < 4; ++py) target.keep(left, bottom - py, 4);
                continue;
            }
            if (size - at < 2) return false;
            const std::uint8_t low = data[at];
            const std::uint8_t high = data[at + 1];
            at += 2;

            if ((high & 0xFC) == 0x84) {
                skip = ((high - 0x84) << 8 | low) - 1;
                if (skip < 0) return false;
                for (int py = 0; py < 4; ++py) target.keep(left, bottom - py, 4);
                continue;
            }
            if (high >= 0x80 && !(!sixteen && high >= 0x90)) {
                const Value colour = Colour::fill(low, high);
                for (int py = 0; py < 4; ++py)
                    for (int px = 0; px < 4; ++px) target.put(left + px, bottom - py, colour);
                continue;
            }
            unsigned flags = static_cast<unsigned>(high) << 8 | low;
            if (size - at < 2 * Colour::size) return false;
            const bool eight = sixteen ? (data[at + 1] & 0x80) != 0 : high >= 0x90;
            if (!eight) {
                const Value a = Colour::read(data + at);
                const Value b = Colour::read(data + at + Colour::size);
                at += 2 * Colour::size;
                for (int py = 0; py < 4; ++py)
                    for (int px = 0; px < 4; ++px, flags >>= 1) target.put(left + px, bottom - py, (flags & 1) ? a : b);
                continue;
            }
            if (size - at < 8 * Colour::size) return false;
            Value pairs[8];
            for (std::size_t i = 0; i < 8; ++i) pairs[i] = Colour::read(data + at + i * Colour::size);
            at += 8 * Colour::size;
            for (int py = 0; py < 4; ++py) {
                for (int px = 0; px < 4; ++px, flags >>= 1) {
                    const int quarter = (py & 2) | (px >> 1);
                    target.put(left + px, bottom - py, pairs[2 * quarter + ((flags & 1) ? 0 : 1)]);
                }
            }
        }
    }
    // The uncoded edges: columns right of the blocks, rows above them.
    const int codedWidth = 4 * blocksWide;
    const int codedHeight = 4 * blocksHigh;
    for (int y = 0; y < height; ++y) {
        if (y >= codedHeight) target.keep(0, y, width);
        else if (codedWidth < width) target.keep(codedWidth, y, width - codedWidth);
    }
    return true;
}

class MsVideo1Codec16 final : public VideoCodec {
public:
    MsVideo1Codec16(int width, int height) : width_(width), height_(height) {}

    bool decode(std::span<const std::uint8_t> chunk, std::span<const Pixel> previous, Image& into) override {
        if (into.width() != width_ || into.height() != height_) return false;
        if (chunk.empty()) {
            repeatPrevious(previous, into);
            return true;
        }
        PixelTarget target(into, previous);
        return decodeBlocks<Colour16>(chunk, width_, height_, target);
    }

private:
    int width_, height_;
};

class MsVideo1Codec8 final : public PalettisedCodec {
public:
    explicit MsVideo1Codec8(const PictureFormat& format) : PalettisedCodec(format) {}

private:
    bool decodeIndices(std::span<const std::uint8_t> chunk, IndexTarget& target) override {
        return decodeBlocks<Colour8>(chunk, width(), height(), target);
    }
};

}  // namespace

std::unique_ptr<VideoCodec> makeMsVideo1Codec(const PictureFormat& format) {
    if (format.bitCount == 8) return std::make_unique<MsVideo1Codec8>(format);
    if (format.bitCount == 16) return std::make_unique<MsVideo1Codec16>(format.width, format.height);
    return nullptr;
}

}  // namespace platform::video::codecs
