/*
 * Turns 16-bit and masked 32-bit bitmap pixels into an Image. decodeBitFields() makes one Field
 * per channel from its mask, assembles each pixel from its bytes, and lets the fields extract and
 * widen their parts through widenField(). It does no bounds checks of its own, so the layout must
 * come from readLayout() for the same file.
 */
#include "platform/graphics/bmp_bitfields.h"

#include <bit>

namespace platform::bmp {

namespace {

// One colour channel: where its field lies in the pixel and how wide it is.
struct Field {
    int shift = 0;
    int bits = 0;
    std::uint32_t mask = 0;

    // countr_zero(0) is 32, an invalid shift for a 32-bit pixel, hence the test. Mask 0x7C00 gives
    // shift 10 and 5 bits.
    explicit Field(std::uint32_t m)
        : shift(m ? std::countr_zero(m) : 0), bits(std::popcount(m)), mask(m) {}
    std::uint8_t of(std::uint32_t pixel) const { return bits ? widenField((pixel & mask) >> shift, bits) : 0; }
};

}  // namespace

// `value` must fit in `bits`, and zero bits would loop forever, which Field::of() prevents. Five
// bits 10000 become 1000010000, whose top eight are 10000100, or 132.
std::uint8_t widenField(std::uint32_t value, int bits) {
    if (bits >= 8) return static_cast<std::uint8_t>(value >> (bits - 8));
    std::uint32_t out = 0;
    int filled = 0;
    while (filled < 8) {
        out = (out << bits) | value;
        filled += bits;
    }
    return static_cast<std::uint8_t>(out >> (filled - 8));
}

bool isBitFieldBitmap(const Layout& layout) {
    return layout.bitCount == 16 || layout.compression == Compression::bitfields;
}

Image decodeBitFields(std::span<const std::byte> file, const Layout& layout) {
    // A 16-bit bitmap without masks is 5-5-5, its top bit unused.
    const bool masked = layout.compression == Compression::bitfields;
    const Field red(masked ? layout.redMask : 0x7C00u);
    const Field green(masked ? layout.greenMask : 0x03E0u);
    const Field blue(masked ? layout.blueMask : 0x001Fu);
    const std::size_t bytesPerPixel = layout.bitCount == 16 ? 2 : 4;

    Image out(layout.width, layout.height);
    for (int y = 0; y < layout.height; ++y) {
        const int stored = layout.topDown ? y : layout.height - 1 - y;
        // Runs to the end of the file, since the last stored row may lack its padding and a full
        // stride could overrun.
        const std::span<const std::byte> row =
            file.subspan(layout.pixelOffset + static_cast<std::size_t>(stored) * layout.stride);
        auto target = out.row(y);
        for (std::size_t x = 0; x < target.size(); ++x) {
            std::uint32_t pixel = 0;
            for (std::size_t b = 0; b < bytesPerPixel; ++b)
                pixel |= std::to_integer<std::uint32_t>(row[x * bytesPerPixel + b]) << (8 * b);
            target[x] = rgb(red.of(pixel), green.of(pixel), blue.of(pixel));
        }
    }
    return out;
}

}  // namespace platform::bmp
