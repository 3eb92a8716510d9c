// Uncompressed device-independent bitmaps: 8 bits through the colour table,
// 16 bits as 5-5-5 or by bit-field masks (5-6-5 and others), 24 and 32 bits
// as blue, green, red (and an unused byte). Rows are padded to four bytes and
// run bottom up unless the header's height was negative.
#include <array>
#include <bit>
#include <optional>

#include "platform/video/codecs/codec_makers.h"
#include "platform/video/codecs/codec_support.h"

namespace platform::video::codecs {

namespace {

// One channel of a bit-field pixel: where its bits are and how to widen them.
struct Channel {
    int shift = 0;
    int bits = 0;

    static std::optional<Channel> of(std::uint32_t mask) {
        if (mask == 0) return std::nullopt;
        Channel c{std::countr_zero(mask), std::popcount(mask)};
        // The bits of a channel lie side by side.
        if (c.bits < 32 && (mask >> c.shift) != (std::uint32_t{1} << c.bits) - 1) return std::nullopt;
        return c;
    }
    // The channel's value widened (or narrowed) to 8 bits by bit repetition.
    std::uint32_t value(std::uint32_t pixel) const {
        const std::uint32_t v = (pixel >> shift) & (bits >= 32 ? ~0u : (1u << bits) - 1);
        if (bits >= 8) return v >> (bits - 8);
        std::uint32_t out = 0;
        for (int filled = 0; filled < 8; filled += bits) out = out << bits | v;
        return (out >> (((8 + bits - 1) / bits) * bits - 8)) & 0xFF;
    }
};

// The channels of 32-bit pixels with masks of their own: red, green, blue.
using Fields = std::array<Channel, 3>;

class DibCodec final : public VideoCodec {
public:
    DibCodec(const PictureFormat& format, std::vector<Pixel> lookup, std::optional<Fields> fields)
        : width_(format.width), height_(format.height), topDown_(format.topDown), bitCount_(format.bitCount),
          palette_(format.palette), lookup_(std::move(lookup)), fields_(fields),
          stride_((static_cast<std::size_t>(format.width) * static_cast<std::size_t>(format.bitCount) + 31) / 32 * 4),
          rowBytes_((static_cast<std::size_t>(format.width) * static_cast<std::size_t>(format.bitCount) + 7) / 8) {}

    bool decode(std::span<const std::uint8_t> chunk, std::span<const Pixel> previous, Image& into) override {
        if (into.width() != width_ || into.height() != height_) return false;
        if (chunk.empty()) {
            repeatPrevious(previous, into);
            return true;
        }
        // Every row, though the last one may lack its padding.
        if (chunk.size() < stride_ * static_cast<std::size_t>(height_ - 1) + rowBytes_) return false;
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* in = chunk.data() + stride_ * static_cast<std::size_t>(topDown_ ? y : height_ - 1 - y);
            Pixel* out = into.row(y).data();
            switch (bitCount_) {
                case 8:
                    for (int x = 0; x < width_; ++x) out[x] = palette_[in[x]];
                    break;
                case 16:
                    for (int x = 0; x < width_; ++x) out[x] = lookup_[le16(in + 2 * x)];
                    break;
                case 24:
                    for (int x = 0; x < width_; ++x, in += 3) out[x] = rgb(in[2], in[1], in[0]);
                    break;
                default:
                    if (!fields_) {
                        for (int x = 0; x < width_; ++x, in += 4) out[x] = rgb(in[2], in[1], in[0]);
                    } else {
                        const Fields& f = *fields_;
                        for (int x = 0; x < width_; ++x, in += 4) {
                            const std::uint32_t v = le32(in);
                            out[x] = 0xFF000000u | f[0].value(v) << 16 | f[1].value(v) << 8 | f[2].value(v);
                        }
                    }
                    break;
            }
        }
        return true;
    }

    void changePalette(int first, std::span<const Pixel> entries) override { palette_.change(first, entries); }

private:
    int width_, height_;
    bool topDown_;
    int bitCount_;
    Palette palette_;
    std::vector<Pixel> lookup_;  // 16 bits: the pixel of every value
    std::optional<Fields> fields_;
    std::size_t stride_, rowBytes_;
};

}  // namespace

std::unique_ptr<VideoCodec> makeDibCodec(const PictureFormat& format) {
    const bool bitFields = format.compression == 3;
    if (format.compression != 0 && !bitFields) return nullptr;
    std::vector<Pixel> lookup;
    std::optional<Fields> fields;
    switch (format.bitCount) {
        case 8:
            if (bitFields) return nullptr;
            break;
        case 24:
            if (bitFields) return nullptr;
            break;
        case 16:
        case 32: {
            std::optional<Channel> r = Channel::of(0x7C00), g = Channel::of(0x03E0), b = Channel::of(0x001F);
            if (bitFields) {
                r = Channel::of(format.redMask);
                g = Channel::of(format.greenMask);
                b = Channel::of(format.blueMask);
                if (!r || !g || !b) return nullptr;
            }
            if (format.bitCount == 16) {
                if (r->shift + r->bits > 16 || g->shift + g->bits > 16 || b->shift + b->bits > 16) return nullptr;
                // Every 16-bit value's pixel, looked up once per pixel.
                lookup.resize(65536);
                for (std::uint32_t v = 0; v < 65536; ++v)
                    lookup[v] = 0xFF000000u | r->value(v) << 16 | g->value(v) << 8 | b->value(v);
            } else if (bitFields && !(format.redMask == 0xFF0000 && format.greenMask == 0xFF00 && format.blueMask == 0xFF)) {
                fields = Fields{*r, *g, *b};
            }
            break;
        }
        default:
            return nullptr;
    }
    return std::make_unique<DibCodec>(format, std::move(lookup), fields);
}

}  // namespace platform::video::codecs
