/*
 * Builds bitmap files in memory for the decoder tests. Pixel values are first packed into padded
 * rows, these go into a Spec together with the header fields and palette, and write() lays
 * everything out in file order. The Spec is not checked for consistency, so a test can describe an
 * invalid file just as well as a valid one. Finished files can then be damaged by overwriting
 * single fields in place. All numbers are stored low byte first.
 */
#include "bmp_writer.h"

namespace test_bmp {

namespace {

// Bits above the lowest 16 are dropped: 0x12345 is stored as 45 23.
void append16(std::vector<std::byte>& out, std::uint32_t v) {
    out.push_back(std::byte(v & 0xFF));
    out.push_back(std::byte((v >> 8) & 0xFF));
}
void append32(std::vector<std::byte>& out, std::uint32_t v) {
    append16(out, v & 0xFFFF);
    append16(out, v >> 16);
}

}  // namespace

// Replaces bytes and never lengthens the file; at() throws std::out_of_range for a position past
// the end.
void put16(std::vector<std::byte>& file, std::size_t at, std::uint16_t v) {
    file.at(at) = std::byte(v & 0xFF);
    file.at(at + 1) = std::byte(v >> 8);
}
void put32(std::vector<std::byte>& file, std::size_t at, std::uint32_t v) {
    put16(file, at, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(file, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// The data offset and file size are written as zeros first and patched once the parts before them
// are in place.
std::vector<std::byte> write(const Spec& s) {
    std::vector<std::byte> out;
    out.push_back(std::byte{'B'});
    out.push_back(std::byte{'M'});
    append32(out, 0);  // file size, filled in below
    append32(out, 0);
    append32(out, 0);  // data offset, filled in below
    append32(out, s.headerSize);
    // The short header has 16-bit sizes and no room for compression, masks or a colour count, so
    // those fields of the Spec are not stored.
    if (s.headerSize == 12) {
        append16(out, static_cast<std::uint32_t>(s.width));
        append16(out, static_cast<std::uint32_t>(s.height));
        append16(out, 1);
        append16(out, s.bitCount);
    } else {
        append32(out, static_cast<std::uint32_t>(s.width));
        // A negative height marks a top-down picture: -4 is stored as 0xFFFFFFFC.
        append32(out, static_cast<std::uint32_t>(s.height));
        append16(out, 1);
        append16(out, s.bitCount);
        append32(out, s.compression);
        append32(out, static_cast<std::uint32_t>(s.pixels.size()));
        append32(out, 2835);
        append32(out, 2835);
        append32(out, static_cast<std::uint32_t>(s.palette.size()));
        append32(out, 0);
        // With the 40-byte header the masks follow it, and only as many as the Spec lists. Longer
        // headers contain four mask fields, so absent ones are written as zero.
        if (s.headerSize == 40) {
            for (std::uint32_t m : s.masks) append32(out, m);
        } else {
            for (std::size_t i = 0; i < 4; ++i) append32(out, i < s.masks.size() ? s.masks[i] : 0);
            append32(out, 0x73524742);  // colour space "sRGB"
            while (out.size() < 14 + s.headerSize) out.push_back(std::byte{0});
        }
    }
    // Colours are 0xRRGGBB but stored blue first, in 3 bytes after the short header and 4 after
    // the others.
    for (std::uint32_t c : s.palette) {
        out.push_back(std::byte(c & 0xFF));
        out.push_back(std::byte((c >> 8) & 0xFF));
        out.push_back(std::byte((c >> 16) & 0xFF));
        if (s.headerSize != 12) out.push_back(std::byte{0});
    }
    // Must come before the pixels are appended, while the size still equals their starting
    // position.
    put32(out, kDataOffset, static_cast<std::uint32_t>(out.size()));
    for (std::uint8_t b : s.pixels) out.push_back(std::byte{b});
    put32(out, 2, static_cast<std::uint32_t>(out.size()));
    return out;
}

// Values are packed in the order given, so the caller arranges bottom-up rows. The width must be
// positive, and an incomplete last row is left out.
std::vector<std::uint8_t> rows(const std::vector<std::uint32_t>& values, int width, int bitCount) {
    std::vector<std::uint8_t> out;
    // Rounds up to whole groups of 4 bytes: 5 pixels at 24 bits are 120 bits, which gives 16
    // bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
    const std::size_t rowCount = values.size() / static_cast<std::size_t>(width);
    for (std::size_t r = 0; r < rowCount; ++r) {
        std::vector<std::uint8_t> row(stride, 0);
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            const std::uint32_t v = values[r * static_cast<std::size_t>(width) + x];
            switch (bitCount) {
            // The leftmost pixel takes the highest bit.
            case 1: row[x / 8] |= static_cast<std::uint8_t>((v & 1) << (7 - x % 8)); break;
            case 4: row[x / 2] |= static_cast<std::uint8_t>((v & 0xF) << (x % 2 == 0 ? 4 : 0)); break;
            case 8: row[x] = static_cast<std::uint8_t>(v); break;
            case 16:
                row[2 * x] = static_cast<std::uint8_t>(v);
                row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                break;
            case 24:
            case 32:
                // Low byte first turns 0xRRGGBB into blue, green, red.
                for (std::size_t i = 0; i < static_cast<std::size_t>(bitCount / 8); ++i)
                    row[x * static_cast<std::size_t>(bitCount / 8) + i] = static_cast<std::uint8_t>(v >> (8 * i));
                break;
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace test_bmp
