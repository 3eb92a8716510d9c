#pragma once
// The layout of a Windows bitmap file, read from its headers with every size
// and offset checked against the file, so that whatever decodes the pixels
// afterwards reads only bytes that are there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/graphics/color.h"

namespace platform::bmp {

// The largest picture accepted: each side, and all pixels together.
constexpr int kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 24;

enum class Compression { rgb, rle8, rle4, bitfields };

// Why a file was refused.
enum class Fault {
    damaged,      // the headers contradict themselves or the file is cut short
    unsupported,  // a valid variant that the program does not read (JPEG inside, CMYK, ...)
    tooLarge,     // larger than kMaxSide / kMaxPixels
};

struct FormatError {
    Fault fault;
};

struct Layout {
    std::uint32_t headerSize = 0;  // 12, 40, 108 or 124
    int width = 0;
    int height = 0;                // always positive
    bool topDown = false;
    int bitCount = 0;              // 1, 4, 8, 16, 24 or 32
    Compression compression = Compression::rgb;
    // Colour masks of a bit-field bitmap (zero otherwise).
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0;
    // The colour table: where it starts, how many entries are used, and the
    // size of one entry (3 bytes after the old 12-byte header, 4 otherwise).
    std::size_t paletteOffset = 0;
    std::size_t paletteEntries = 0;
    std::size_t paletteEntrySize = 4;
    // The pixel data: where it starts and how many bytes of the file belong to it.
    std::size_t pixelOffset = 0;
    std::size_t pixelBytes = 0;
    // Bytes of one stored row, padded to four bytes (uncompressed bitmaps).
    std::size_t stride = 0;
};

// Reads and checks the headers of `file`. Throws FormatError when the file is
// not a bitmap this program reads. For an uncompressed bitmap every row lies
// inside the file except, at most, the padding after the last row.
Layout readLayout(std::span<const std::byte> file);

// The colour table of a palette bitmap, as opaque pixels.
std::array<Pixel, 256> readPalette(std::span<const std::byte> file, const Layout& layout);

}  // namespace platform::bmp
