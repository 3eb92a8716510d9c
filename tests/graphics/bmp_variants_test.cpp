// Every kind of Windows bitmap the program reads decodes to the picture it holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/graphics/picture_decoder.h"
#include "test_pictures.h"

namespace {

using test_bmp::encode;
using test_bmp::Picture;
using test_bmp::Spec;

// The picture is pointed to, not copied, so it must outlive the tests; the shared constants do.
// The spec is a copy that each variant may alter.
struct Variant {
    std::string name;
    const Picture* picture;
    Spec spec;
};

// Pairs each bitmap with the picture it was encoded from. The depth follows the picture's colours:
// two fit in 1 bit, six need at least 4. The 16-bit variants use the primaries, whose channels
// survive the narrow fields.
std::vector<Variant> variants() {
    using test_bmp::kPrimaries;
    using test_bmp::kSixColours;
    using test_bmp::kTwoColours;
    std::vector<Variant> v{
        {"1bit", &kTwoColours, encode(kTwoColours, 1)},
        {"1bit_topdown", &kTwoColours, encode(kTwoColours, 1, 40, true)},
        {"4bit", &kSixColours, encode(kSixColours, 4)},
        {"4bit_topdown", &kSixColours, encode(kSixColours, 4, 40, true)},
        {"8bit", &kSixColours, encode(kSixColours, 8)},
        {"8bit_topdown", &kSixColours, encode(kSixColours, 8, 40, true)},
        {"24bit", &kSixColours, encode(kSixColours, 24)},
        {"24bit_topdown", &kSixColours, encode(kSixColours, 24, 40, true)},
        {"32bit", &kSixColours, encode(kSixColours, 32)},
        {"16bit_555", &kPrimaries, encode(kPrimaries, 16)},
        {"core_1bit", &kTwoColours, encode(kTwoColours, 1, 12)},
        {"core_4bit", &kSixColours, encode(kSixColours, 4, 12)},
        {"core_8bit", &kSixColours, encode(kSixColours, 8, 12)},
        {"core_24bit", &kSixColours, encode(kSixColours, 24, 12)},
        {"v4_8bit", &kSixColours, encode(kSixColours, 8, 108)},
        {"v4_24bit_topdown", &kSixColours, encode(kSixColours, 24, 108, true)},
        {"v5_4bit", &kSixColours, encode(kSixColours, 4, 124)},
        {"v5_24bit", &kSixColours, encode(kSixColours, 24, 124)},
    };
    // The compression and masks are set by hand after encoding. They must describe the layout the
    // pixels were packed in, or the decoder would take the channels from the wrong bits.
    Variant fields565{"bitfields_565", &kPrimaries, encode(kPrimaries, 16, 40, false, true)};
    fields565.spec.compression = 3;
    fields565.spec.masks = {0xF800, 0x07E0, 0x001F};
    v.push_back(fields565);
    Variant fields32{"v5_bitfields_32bit", &kSixColours, encode(kSixColours, 32, 124, true)};
    fields32.spec.compression = 3;
    // The fourth mask covers the top byte, the alpha field of the long header. The decoded picture
    // must still equal the opaque original.
    fields32.spec.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    v.push_back(fields32);
    return v;
}

class BmpVariant : public ::testing::TestWithParam<Variant> {};

// Compares whole images, so a wrong size, a flipped row order or swapped channels all fail here.
TEST_P(BmpVariant, DecodesToThePictureItHolds) {
    const Variant& v = GetParam();
    const platform::Image decoded = platform::decodeBmp(test_bmp::write(v.spec), "t.bmp");
    const platform::Image expected = v.picture->image();
    EXPECT_EQ(decoded, expected);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, BmpVariant, ::testing::ValuesIn(variants()),
                         [](const auto& info) { return info.param.name; });

TEST(BmpDecode, ThirtyTwoBitPixelsAreOpaqueWhateverTheirFourthByte) {
    Spec s = encode(test_bmp::kSixColours, 32);
    // The fourth byte of each pixel, after blue, green and red. Taken as alpha, 0x40 would make
    // the pixel mostly transparent.
    for (std::size_t i = 3; i < s.pixels.size(); i += 4) s.pixels[i] = 0x40;
    const platform::Image decoded = platform::decodeBmp(test_bmp::write(s));
    EXPECT_EQ(decoded, test_bmp::kSixColours.image());
}

TEST(BmpDecode, LastRowWithoutItsPaddingIsAccepted) {
    Spec s = encode(test_bmp::kSixColours, 24);  // 15 bytes a row, 16 stored
    // Only the pad byte goes, no pixel. write() works out its size fields from what is left, so
    // the header agrees with the shorter data.
    s.pixels.pop_back();
    EXPECT_EQ(platform::decodeBmp(test_bmp::write(s)), test_bmp::kSixColours.image());
}

// Hand-made run-length data: runs, literal runs with their pad byte, a jump,
// a line end and the end mark.
TEST(BmpDecode, RunLengthEightBit) {
    Spec s;
    s.width = 4;
    s.height = 3;
    s.bitCount = 8;
    s.compression = 1;
    s.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // Rows are stored from the bottom up. The literal of three indexes needs a pad byte to reach
    // an even length, and without it the pair 1, 1 would be read shifted by one.
    s.pixels = {
        4, 1, 0, 0,                 // bottom row: four 1s; line end
        0, 3, 2, 3, 2, 0, 1, 1,     // literal 2 3 2 and its pad, then one 1
        0, 0,                       // line end
        0, 2, 2, 0, 2, 3,           // top row: jump two right, then two 3s
        0, 1,                       // end of bitmap
    };
    platform::Image expected(4, 3);
    const platform::Pixel black = 0xFF000000, red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
    // Listed from the top, so in the reverse order of the data. The two pixels the jump skips keep
    // index 0, black.
    const platform::Pixel rows[3][4] = {{black, black, blue, blue}, {green, blue, green, red}, {red, red, red, red}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) expected.at(x, y) = rows[y][x];
    EXPECT_EQ(platform::decodeBmp(test_bmp::write(s)), expected);
}

TEST(BmpDecode, RunLengthFourBit) {
    Spec s;
    s.width = 5;
    s.height = 2;
    s.bitCount = 4;
    s.compression = 2;
    s.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // A 4-bit run alternates between the two halves of its byte, high half first: 0x12 five times
    // gives 1 2 1 2 1. The five literal pixels fill two and a half bytes, so the low half of the
    // third is ignored and one pad byte follows.
    s.pixels = {
        5, 0x12, 0, 0,              // bottom row: 1 2 1 2 1
        0, 5, 0x30, 0x21, 0x00, 0,  // top row: literal 3 0 2 1 0, padded to a word
        0, 1,
    };
    const platform::Pixel black = 0xFF000000, red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
    platform::Image expected(5, 2);
    // The top row comes first here although the data holds it last.
    const platform::Pixel rows[2][5] = {{blue, black, green, red, black}, {red, green, red, green, red}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) expected.at(x, y) = rows[y][x];
    EXPECT_EQ(platform::decodeBmp(test_bmp::write(s)), expected);
}

// The end mark may come before all rows are drawn, and it may be absent once every row has been
// closed by a line end.
TEST(BmpDecode, RunLengthEndsEarlyOrWithoutEndMark) {
    Spec s;
    s.width = 2;
    s.height = 2;
    s.bitCount = 8;
    s.compression = 1;
    s.palette = {0x000000, 0xFF0000};
    // The end mark after the bottom row leaves the top row at index 0.
    s.pixels = {2, 1, 0, 1};
    platform::Image early(2, 2, 0xFF000000);
    // Row 1 is the bottom one, the only row the data draws.
    early.at(0, 1) = early.at(1, 1) = 0xFFFF0000;
    EXPECT_EQ(platform::decodeBmp(test_bmp::write(s)), early);
    // Both rows ended by line ends, and then the data stops: complete.
    s.pixels = {2, 1, 0, 0, 2, 1, 0, 0};
    // The closing line end is what counts: the same data without its last 0, 0 is refused, even
    // though all pixels are drawn.
    EXPECT_EQ(platform::decodeBmp(test_bmp::write(s)), platform::Image(2, 2, 0xFFFF0000));
}

}  // namespace
