// Malformed and hostile pictures are refused with a clear message, and
// nothing is read outside the data (the sanitizer build watches every read).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/error.h"
#include "platform/graphics/picture_decoder.h"
#include "test_pictures.h"

namespace {

using test_bmp::put16;
using test_bmp::put32;
using File = std::vector<std::byte>;

const std::string kDamaged = "plik jest uszkodzony";
const std::string kUnsupported = "ten rodzaj obrazu nie jest obsługiwany";
const std::string kTooLarge = "obraz jest za duży";

// A valid 8-bit bitmap with an eight-entry table (six used), and valid run-length ones.
File plain8() {
    // The two added entries are unused, so the table has 8 entries and indexes 8 and up are
    // invalid. write() stores 8 as the colour count.
    test_bmp::Spec s = test_bmp::encode(test_bmp::kPrimaries, 8);
    s.palette.resize(8, 0);
    return test_bmp::write(s);
}
// A picture of 4 by 2 pixels whose data the caller writes by hand as pairs: a count and an index,
// or 0 and an escape. Escape 0 ends the line, 1 ends the bitmap, 2 jumps right and up by the next
// two bytes, and 3 or more starts that many literal pixels, padded to an even number of bytes.
File rle8(std::vector<std::uint8_t> data) {
    test_bmp::Spec s;
    s.width = 4;
    s.height = 2;
    s.bitCount = 8;
    s.compression = 1;
    // Two entries only, so index 1 is valid and the 7 used in the table is not.
    s.palette = {0x000000, 0xFF0000};
    s.pixels = std::move(data);
    return test_bmp::write(s);
}
// One row of 4 pixels. A row is padded to 4 bytes, which is 8 pixels at 4 bits, so a run of 8
// still fits and a run of 9 does not.
File rle4(std::vector<std::uint8_t> data) {
    test_bmp::Spec s;
    s.width = 4;
    s.height = 1;
    s.bitCount = 4;
    s.compression = 2;
    s.palette = {0x000000, 0xFF0000};
    s.pixels = std::move(data);
    return test_bmp::write(s);
}
// The pixels are encoded at a matching depth, so their amount is right and only the masks or the
// depth can be the reason for a refusal.
File bitfields(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint16_t bitCount = 16) {
    test_bmp::Spec s = test_bmp::encode(test_bmp::kPrimaries, bitCount == 24 ? 24 : 16);
    s.bitCount = bitCount;
    s.compression = 3;
    s.masks = {r, g, b};
    return test_bmp::write(s);
}
// Takes the file by value, so the damage stays in the copy and the caller's base remains valid for
// the next entry.
File changed(File f, const std::function<void(File&)>& change) {
    change(f);
    return f;
}
// Meant for sizes below the file's own; a larger one would append zero bytes instead of cutting.
File cut(File f, std::size_t size) {
    f.resize(size);
    return f;
}

// The name becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
struct Hostile {
    std::string name;
    File file;
    std::string reason;
};

// Nearly every entry is a valid file with one thing wrong, so that the refusal can be put down to
// that one thing. The expected reason matters as well: broken data, a valid but unread kind and an
// excessive size have separate messages.
std::vector<Hostile> hostileFiles() {
    const File base = plain8();
    // The file header, the info header and 8 palette entries of 4 bytes: pixels start at 86.
    // Claiming 9 colours would end the table at 90, inside the pixels. It has to stay a
    // compile-time constant, because a lambda below uses it without capturing it.
    const std::size_t dataStart = 14 + 40 + 8 * 4;
    // Negative numbers are written as two's complement: 0xFFFFFFFD is a width of -3, and
    // 0xFFFE0000 a height of -131072, a top-down picture. The height 0x80000000 has no positive
    // counterpart in 32 bits, so it cannot simply be negated. Among the masks, 0x7C00 and 0x0FE0
    // share the bits 0x0C00, 0x7C01 has a gap between its bits, and 0x1F0000 lies above a 16-bit
    // pixel.
    return {
        {"empty", {}, kDamaged},
        {"signature_only", cut(base, 2), kDamaged},
        {"file_header_only", cut(base, 14), kDamaged},
        {"not_a_bitmap", changed(base, [](File& f) { f[0] = std::byte{'P'}; }), kDamaged},
        {"info_header_cut", cut(base, 30), kDamaged},
        {"header_size_zero", changed(base, [](File& f) { put32(f, 14, 0); }), kDamaged},
        {"header_size_odd", changed(base, [](File& f) { put32(f, 14, 41); }), kDamaged},
        {"header_size_huge", changed(base, [](File& f) { put32(f, 14, 0xFFFFFFF0u); }), kDamaged},
        {"header_past_end", changed(base, [](File& f) { put32(f, 14, 124); }), kDamaged},
        {"os2_header", changed(base, [](File& f) { put32(f, 14, 64); }), kUnsupported},
        {"width_zero", changed(base, [](File& f) { put32(f, test_bmp::kWidth, 0); }), kDamaged},
        {"width_negative", changed(base, [](File& f) { put32(f, test_bmp::kWidth, 0xFFFFFFFDu); }), kDamaged},
        {"height_zero", changed(base, [](File& f) { put32(f, test_bmp::kHeight, 0); }), kDamaged},
        {"height_most_negative", changed(base, [](File& f) { put32(f, test_bmp::kHeight, 0x80000000u); }), kTooLarge},
        {"width_huge", changed(base, [](File& f) { put32(f, test_bmp::kWidth, 100000); }), kTooLarge},
        {"height_huge_top_down", changed(base, [](File& f) { put32(f, test_bmp::kHeight, 0xFFFE0000u); }), kTooLarge},
        {"too_many_pixels", changed(base, [](File& f) {
             // Both sides are changed together: 16384 times 16384 is 268435456 pixels.
             put32(f, test_bmp::kWidth, 16384);
             put32(f, test_bmp::kHeight, 16384);
         }), kTooLarge},
        {"dimensions_past_the_data", changed(base, [](File& f) { put32(f, test_bmp::kWidth, 4000); }), kDamaged},
        {"bit_count_three", changed(base, [](File& f) { put16(f, test_bmp::kBitCount, 3); }), kDamaged},
        {"bit_count_zero", changed(base, [](File& f) { put16(f, test_bmp::kBitCount, 0); }), kUnsupported},
        {"jpeg_inside", changed(base, [](File& f) { put32(f, test_bmp::kCompression, 4); }), kUnsupported},
        {"compression_unknown", changed(base, [](File& f) { put32(f, test_bmp::kCompression, 9); }), kDamaged},
        {"rle4_at_eight_bits", changed(base, [](File& f) { put32(f, test_bmp::kCompression, 2); }), kDamaged},
        {"bitfields_at_eight_bits", changed(base, [](File& f) { put32(f, test_bmp::kCompression, 3); }), kDamaged},
        {"palette_past_end", changed(base, [](File& f) { put32(f, test_bmp::kColorsUsed, 256); }), kDamaged},
        {"palette_over_pixels", changed(base, [](File& f) { put32(f, test_bmp::kColorsUsed, 9); }), kDamaged},
        {"data_offset_past_end", changed(base, [](File& f) { put32(f, test_bmp::kDataOffset, 0x7FFFFFFF); }), kDamaged},
        {"data_offset_at_end", changed(base, [&](File& f) { put32(f, test_bmp::kDataOffset, static_cast<std::uint32_t>(f.size())); }), kDamaged},
        {"data_offset_in_header", changed(base, [](File& f) { put32(f, test_bmp::kDataOffset, 20); }), kDamaged},
        {"pixels_cut", cut(base, dataStart + 4), kDamaged},
        {"index_past_palette", changed(base, [](File& f) { f[dataStart] = std::byte{9}; }), kDamaged},
        {"rle8_top_down", changed(rle8({4, 1, 0, 0, 4, 1, 0, 1}), [](File& f) { put32(f, test_bmp::kHeight, 0xFFFFFFFEu); }), kDamaged},
        {"rle8_cut_in_a_run", changed(rle8({4, 1, 0, 0, 4}), [](File& f) { put32(f, test_bmp::kSizeImage, 0); }), kDamaged},
        {"rle8_literal_past_end", rle8({0, 200, 1, 1, 1}), kDamaged},
        {"rle8_jump_cut", rle8({0, 2, 1}), kDamaged},
        {"rle8_no_end_mark", rle8({4, 1, 0, 0, 4, 1}), kDamaged},
        {"rle8_index_past_palette", rle8({4, 7, 0, 1}), kDamaged},
        {"rle8_size_image_cuts_data", changed(rle8({4, 1, 0, 0, 4, 1, 0, 1}), [](File& f) { put32(f, test_bmp::kSizeImage, 3); }), kDamaged},
        {"rle4_literal_past_end", rle4({0, 8, 0x11}), kDamaged},
        {"rle4_escape_cut", rle4({0}), kDamaged},
        {"bitfields_zero_mask", bitfields(0x7C00, 0, 0x001F), kDamaged},
        {"bitfields_overlapping", bitfields(0x7C00, 0x0FE0, 0x001F), kDamaged},
        {"bitfields_broken_run", bitfields(0x7C01, 0x03E0, 0x001C), kDamaged},
        {"bitfields_mask_beyond_pixel", bitfields(0x1F0000, 0x03E0, 0x001F), kDamaged},
        {"bitfields_at_24_bits", bitfields(0xFF0000, 0xFF00, 0xFF, 24), kDamaged},
        // Run-length data that would draw outside the picture: past the end
        // of its row (4 pixels at 8 bits, 8 with the padding at 4 bits),
        // above the top row, or jump out of it.
        {"rle8_run_past_the_row", rle8({5, 1, 0, 1}), kDamaged},
        {"rle8_run_past_the_row_after_pixels", rle8({2, 1, 3, 1, 0, 1}), kDamaged},
        {"rle8_literal_past_the_row", rle8({0, 5, 1, 1, 1, 1, 1, 0, 0, 1}), kDamaged},
        {"rle8_run_above_the_top_row", rle8({4, 1, 0, 0, 4, 1, 0, 0, 1, 1, 0, 1}), kDamaged},
        {"rle8_jump_past_the_right_edge", rle8({2, 1, 0, 2, 3, 0, 0, 1}), kDamaged},
        {"rle8_jump_past_the_top", rle8({0, 2, 0, 3, 0, 1}), kDamaged},
        {"rle4_run_past_the_padded_row", rle4({9, 0x11, 0, 1}), kDamaged},
        {"rle4_literal_past_the_padded_row", rle4({0, 9, 0x11, 0x11, 0x11, 0x11, 0x10, 0, 0, 1}), kDamaged},
        {"rle4_jump_past_the_top", rle4({0, 2, 0, 2, 0, 1}), kDamaged},
    };
}

// The table's tests run in the suite Table/HostileBitmap. The plain TESTs below share the name but
// do not use this fixture.
class HostileBitmap : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileBitmap, IsRefusedWithAClearMessage) {
    const Hostile& h = GetParam();
    try {
        platform::decodeBmp(h.file, "2.bmp");
        // Reached only when decoding returned normally. An exception of another type is not caught
        // here and fails the test through the framework.
        FAIL() << "accepted";
    } catch (const platform::Error& e) {
        // The whole sentence is compared, so the file name and the reason must both be right.
        EXPECT_EQ(std::string(e.what()), "Nie można wczytać obrazu „2.bmp”: " + h.reason + ".");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileBitmap, ::testing::ValuesIn(hostileFiles()),
                         [](const auto& info) { return info.param.name; });

// Guards the table: if a base file were refused itself, its damaged copies would pass without
// testing their damage.
TEST(HostileBitmap, BasesOfTheTableAreValid) {
    EXPECT_NO_THROW(platform::decodeBmp(plain8()));
    EXPECT_NO_THROW(platform::decodeBmp(rle8({4, 1, 0, 0, 4, 1, 0, 1})));
    EXPECT_NO_THROW(platform::decodeBmp(rle4({4, 0x11, 0, 1})));
    // What the damaged ones go past, reached exactly: the end of the row (and
    // its padding at 4 bits) and the top of the picture.
    EXPECT_NO_THROW(platform::decodeBmp(rle8({2, 1, 2, 1, 0, 0, 4, 1, 0, 2, 0, 1, 0, 1})));
    // The jump goes 4 right and 1 up, to the end of the top row, and the next one goes 1 up, to
    // row 2 of a picture 2 high. Just past the last pixel is still a legal position as long as
    // nothing is drawn there.
    EXPECT_NO_THROW(platform::decodeBmp(rle8({0, 2, 4, 1, 0, 2, 0, 1, 0, 1})));
    // Fills the 4 pixels and the 4 of padding, then jumps up by one to just above the only row.
    EXPECT_NO_THROW(platform::decodeBmp(rle4({8, 0x11, 0, 2, 0, 1, 0, 1})));
    // Eight literal pixels take 4 bytes, already an even number, so no pad byte follows.
    EXPECT_NO_THROW(platform::decodeBmp(rle4({0, 8, 0x11, 0x11, 0x11, 0x11, 0, 1})));
    EXPECT_NO_THROW(platform::decodeBmp(bitfields(0x7C00, 0x03E0, 0x001F)));
}

TEST(HostileBitmap, WithoutANameTheMessageLeavesItOut) {
    // The inner catch checks the text and throws again for EXPECT_THROW to see. If nothing is
    // thrown, the inner check never runs and EXPECT_THROW reports it.
    EXPECT_THROW(
        {
            try {
                platform::decodeBmp(File{});
            } catch (const platform::Error& e) {
                EXPECT_STREQ(e.what(), "Nie można wczytać obrazu: plik jest uszkodzony.");
                throw;
            }
        },
        platform::Error);
}

// Every shorter prefix of valid files is refused, never read past.
TEST(HostileBitmap, EveryTruncationIsRefused) {
    // Covers a plain palette bitmap, run-length data, the short 12-byte header and the long
    // 124-byte one, so the cuts fall inside each kind of header, palette and pixel data.
    const File files[] = {plain8(), rle8({4, 1, 0, 0, 4, 1, 0, 1}),
                          test_bmp::write(test_bmp::encode(test_bmp::kSixColours, 4, 12)),
                          test_bmp::write(test_bmp::encode(test_bmp::kSixColours, 24, 124))};
    for (const File& whole : files) {
        // The last row's one byte of padding may be missing, so cut at least two.
        for (std::size_t size = 0; size + 2 <= whole.size(); ++size) {
            // A separate vector of exactly this size, so that a read past the cut leaves the
            // allocation and the sanitizer can notice it.
            File part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_THROW(platform::decodeBmp(part), platform::Error) << "size " << size << " of " << whole.size();
        }
    }
}

}  // namespace
