#include "platform/graphics/bmp_header.h"

#include <algorithm>
#include <bit>

namespace platform::bmp {

namespace {

constexpr std::size_t kFileHeaderSize = 14;

// Little-endian fields at fixed offsets; the caller has checked that they lie in the file.
std::uint16_t u16(std::span<const std::byte> d, std::size_t at) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(d[at]) | std::to_integer<unsigned>(d[at + 1]) << 8);
}
std::uint32_t u32(std::span<const std::byte> d, std::size_t at) {
    return static_cast<std::uint32_t>(u16(d, at)) | static_cast<std::uint32_t>(u16(d, at + 2)) << 16;
}
std::int32_t s32(std::span<const std::byte> d, std::size_t at) { return static_cast<std::int32_t>(u32(d, at)); }

[[noreturn]] void fail(Fault f) { throw FormatError{f}; }

// A colour mask must be one unbroken run of bits inside the pixel.
bool validMask(std::uint32_t mask, int bitCount) {
    if (mask == 0) return false;
    if (bitCount < 32 && (mask >> bitCount) != 0) return false;
    const std::uint32_t shifted = mask >> std::countr_zero(mask);
    return (shifted & (shifted + 1)) == 0;
}

void checkCompression(Layout& l, std::uint32_t code) {
    switch (code) {
    case 0: l.compression = Compression::rgb; break;
    case 1: l.compression = Compression::rle8; break;
    case 2: l.compression = Compression::rle4; break;
    case 3: l.compression = Compression::bitfields; break;
    case 4:   // JPEG inside
    case 5:   // PNG inside
    case 6:   // bit fields with alpha (Windows CE)
    case 11:  // CMYK variants
    case 12:
    case 13: fail(Fault::unsupported);
    default: fail(Fault::damaged);
    }
    const bool fits = (l.compression == Compression::rgb)
                      || (l.compression == Compression::rle8 && l.bitCount == 8)
                      || (l.compression == Compression::rle4 && l.bitCount == 4)
                      || (l.compression == Compression::bitfields && (l.bitCount == 16 || l.bitCount == 32));
    if (!fits) fail(Fault::damaged);
    // Run-length data always runs from the bottom row up.
    if ((l.compression == Compression::rle8 || l.compression == Compression::rle4) && l.topDown) fail(Fault::damaged);
}

}  // namespace

Layout readLayout(std::span<const std::byte> file) {
    if (file.size() < kFileHeaderSize + 4) fail(Fault::damaged);
    if (file[0] != std::byte{'B'} || file[1] != std::byte{'M'}) fail(Fault::damaged);

    Layout l;
    const std::uint32_t dataOffset = u32(file, 10);
    l.headerSize = u32(file, 14);
    switch (l.headerSize) {
    case 12: case 40: case 108: case 124: break;
    case 16: case 52: case 56: case 64: fail(Fault::unsupported);  // OS/2 2.x and Adobe variants
    default: fail(Fault::damaged);
    }
    if (file.size() < kFileHeaderSize + l.headerSize) fail(Fault::damaged);

    std::int64_t width = 0, height = 0;
    std::uint32_t colorsUsed = 0;
    std::size_t masksEnd = kFileHeaderSize + l.headerSize;
    if (l.headerSize == 12) {
        width = u16(file, 18);
        height = u16(file, 20);
        l.bitCount = u16(file, 24);
        l.paletteEntrySize = 3;
        if (l.bitCount != 1 && l.bitCount != 4 && l.bitCount != 8 && l.bitCount != 24) fail(Fault::damaged);
    } else {
        width = s32(file, 18);
        height = s32(file, 22);
        l.bitCount = u16(file, 28);
        colorsUsed = u32(file, 46);
        switch (l.bitCount) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        case 0: case 2: case 64: fail(Fault::unsupported);
        default: fail(Fault::damaged);
        }
    }

    if (width <= 0 || height == 0) fail(Fault::damaged);
    l.topDown = height < 0;
    height = height < 0 ? -height : height;  // 64-bit, so the most negative value negates safely
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) fail(Fault::tooLarge);
    l.width = static_cast<int>(width);
    l.height = static_cast<int>(height);

    if (l.headerSize > 12) {
        checkCompression(l, u32(file, 30));
        if (l.compression == Compression::bitfields) {
            // The three masks follow a 40-byte header; the larger headers hold them.
            std::size_t at = kFileHeaderSize + 40;
            if (l.headerSize == 40) {
                masksEnd += 12;
                if (file.size() < masksEnd) fail(Fault::damaged);
            }
            l.redMask = u32(file, at);
            l.greenMask = u32(file, at + 4);
            l.blueMask = u32(file, at + 8);
            if (!validMask(l.redMask, l.bitCount) || !validMask(l.greenMask, l.bitCount)
                || !validMask(l.blueMask, l.bitCount))
                fail(Fault::damaged);
            if ((l.redMask & l.greenMask) || (l.redMask & l.blueMask) || (l.greenMask & l.blueMask))
                fail(Fault::damaged);
        }
    }

    // The colour table sits between the headers and the pixels.
    l.paletteOffset = masksEnd;
    if (l.bitCount <= 8) {
        const std::size_t full = std::size_t{1} << l.bitCount;
        // A count larger than the bit depth allows is taken as the full table.
        l.paletteEntries = (colorsUsed == 0 || colorsUsed > full) ? full : colorsUsed;
        // The old header gives no count: its table is as long as the room before the pixels.
        if (l.headerSize == 12 && dataOffset >= l.paletteOffset)
            l.paletteEntries = std::min(full, (dataOffset - l.paletteOffset) / l.paletteEntrySize);
    }
    const std::size_t paletteEnd = l.paletteOffset + l.paletteEntries * l.paletteEntrySize;
    if (paletteEnd > file.size()) fail(Fault::damaged);
    if (dataOffset < paletteEnd || dataOffset >= file.size()) fail(Fault::damaged);
    l.pixelOffset = dataOffset;
    l.pixelBytes = file.size() - dataOffset;

    if (l.compression == Compression::rgb || l.compression == Compression::bitfields) {
        const auto bitsPerRow = static_cast<std::uint64_t>(l.width) * static_cast<std::uint64_t>(l.bitCount);
        l.stride = static_cast<std::size_t>((bitsPerRow + 31) / 32 * 4);
        const auto rowBytes = static_cast<std::size_t>((bitsPerRow + 7) / 8);
        const std::uint64_t needed = static_cast<std::uint64_t>(l.stride) * static_cast<std::uint64_t>(l.height - 1) + rowBytes;
        if (needed > l.pixelBytes) fail(Fault::damaged);
        l.pixelBytes = static_cast<std::size_t>(std::min<std::uint64_t>(l.pixelBytes, std::uint64_t{l.stride} * l.height));
    } else {
        // The compressed size, when given, bounds the data; otherwise the rest of the file does.
        const std::uint32_t sizeImage = u32(file, 34);
        if (sizeImage != 0 && sizeImage < l.pixelBytes) l.pixelBytes = sizeImage;
    }
    return l;
}

std::array<Pixel, 256> readPalette(std::span<const std::byte> file, const Layout& layout) {
    std::array<Pixel, 256> palette{};
    palette.fill(colors::black);
    for (std::size_t i = 0; i < layout.paletteEntries && i < palette.size(); ++i) {
        const std::size_t at = layout.paletteOffset + i * layout.paletteEntrySize;
        palette[i] = rgb(std::to_integer<std::uint8_t>(file[at + 2]), std::to_integer<std::uint8_t>(file[at + 1]),
                         std::to_integer<std::uint8_t>(file[at]));
    }
    return palette;
}

}  // namespace platform::bmp
