#pragma once
// A small Windows bitmap writer for the tests: it lays out the headers, the
// colour table and rows exactly as told, so that a test can also write what
// no well-behaved program would.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_bmp {

struct Spec {
    std::uint32_t headerSize = 40;  // 12, 40, 108 or 124
    std::int32_t width = 0;
    std::int32_t height = 0;        // negative: rows stored top to bottom
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB entries
    std::vector<std::uint32_t> masks;    // red, green, blue: after a 40-byte header or inside a larger one
    std::vector<std::uint8_t> pixels;    // the pixel data exactly as stored
};

// The complete file. The data offset points right after the colour table.
std::vector<std::byte> write(const Spec& spec);

// Stored rows for uncompressed data: `values` holds width * rows pixel values
// (palette indices, or 0xRRGGBB / 16-bit words for the direct depths) in
// stored order, each row padded to four bytes.
std::vector<std::uint8_t> rows(const std::vector<std::uint32_t>& values, int width, int bitCount);

// Field offsets inside the file, for tests that spoil one.
constexpr std::size_t kDataOffset = 10;
constexpr std::size_t kHeaderSize = 14;
constexpr std::size_t kWidth = 18;
constexpr std::size_t kHeight = 22;
constexpr std::size_t kBitCount = 28;
constexpr std::size_t kCompression = 30;
constexpr std::size_t kSizeImage = 34;
constexpr std::size_t kColorsUsed = 46;

void put16(std::vector<std::byte>& file, std::size_t at, std::uint16_t v);
void put32(std::vector<std::byte>& file, std::size_t at, std::uint32_t v);

}  // namespace test_bmp
