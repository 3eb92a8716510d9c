// Bit-field bitmaps (every 16-bit one among them): each channel's field is
// widened to 8 bits by repeating its bits, so that every level of the field
// is the colour ImageMagick decodes, and full fields are full colours.
#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/picture_decoder.h"
#include "bmp_writer.h"

namespace {

namespace fs = std::filesystem;

struct Layout {
    const char* name;
    std::uint16_t bitCount;
    std::vector<std::uint32_t> masks;  // red, green, blue; none: 5-5-5
    bool topDown;
    std::uint32_t headerSize = 40;
};

// Every level of each field, one pixel a level: row 0 the red field counts
// up, row 1 green, row 2 blue, row 3 all three together.
test_bmp::Spec rampOf(const Layout& l) {
    const std::vector<std::uint32_t> masks = l.masks.empty() ? std::vector<std::uint32_t>{0x7C00, 0x03E0, 0x001F} : l.masks;
    int width = 0;
    for (std::uint32_t m : masks) width = std::max(width, 1 << std::min(std::popcount(m), 10));
    std::vector<std::uint32_t> topToBottom;
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            for (int c = 0; c < 3; ++c) {
                if (row != c && row != 3) continue;
                const std::uint32_t m = masks[static_cast<std::size_t>(c)];
                const std::uint32_t levels = m >> std::countr_zero(m);
                // Wider fields than 10 bits step over levels, the top one always included.
                const std::uint32_t level = static_cast<std::uint32_t>(static_cast<std::uint64_t>(x) * levels / (width - 1));
                pixel |= level << std::countr_zero(m);
            }
            topToBottom.push_back(pixel);
        }
    std::vector<std::uint32_t> stored;
    for (int r = 0; r < 4; ++r) {
        const int row = l.topDown ? r : 3 - r;
        stored.insert(stored.end(), topToBottom.begin() + row * width, topToBottom.begin() + (row + 1) * width);
    }
    test_bmp::Spec s;
    s.headerSize = l.headerSize;
    s.width = width;
    s.height = l.topDown ? -4 : 4;
    s.bitCount = l.bitCount;
    s.compression = l.masks.empty() ? 0 : 3;
    s.masks = l.masks;
    s.pixels = test_bmp::rows(stored, width, l.bitCount);
    return s;
}

// ImageMagick's reading of the bitmap, as opaque pixels.
platform::Image decodedByImageMagick(const std::vector<std::byte>& file, int width, int height) {
    const fs::path path = fs::temp_directory_path() / ("bmp_sixteen_bit_" + std::to_string(::getpid()) + ".bmp");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    const std::string command = std::string(MAGICK_CONVERT_PROGRAM) + " '" + path.string() + "' -depth 8 rgb:-";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    const std::size_t got = pipe ? std::fread(rgb.data(), 1, rgb.size(), pipe) : 0;
    if (pipe) ::pclose(pipe);
    fs::remove(path);
    if (got != rgb.size()) return {};
    platform::Image out(width, height);
    for (std::size_t i = 0; i < out.pixels().size(); ++i)
        out.pixels()[i] = platform::rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return out;
}

class BitFieldBitmap : public testing::TestWithParam<Layout> {};

TEST_P(BitFieldBitmap, EveryLevelIsWidenedAsImageMagickDoes) {
    const test_bmp::Spec spec = rampOf(GetParam());
    const std::vector<std::byte> file = test_bmp::write(spec);
    const platform::Image ours = platform::decodeBmp(file);
    const int height = spec.height < 0 ? -spec.height : spec.height;
    const platform::Image reference = decodedByImageMagick(file, spec.width, height);
    ASSERT_FALSE(reference.empty()) << "ImageMagick could not read the bitmap";
    ASSERT_EQ(ours.bounds(), reference.bounds());
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < spec.width; ++x)
            if (ours.at(x, y) != reference.at(x, y) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << ours.at(x, y) << ", ImageMagick " << reference.at(x, y);
    EXPECT_EQ(wrong, 0);
    // The last pixel of the fourth row has every field full: white.
    EXPECT_EQ(ours.at(spec.width - 1, 3), 0xFFFFFFFFu);
    EXPECT_EQ(ours.at(0, 3), 0xFF000000u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BitFieldBitmap,
                         testing::Values(Layout{"rgb555_bottom_up", 16, {}, false},
                                         Layout{"rgb555_top_down", 16, {}, true},
                                         Layout{"rgb565_bitfields", 16, {0xF800, 0x07E0, 0x001F}, false},
                                         Layout{"rgb565_bitfields_top_down", 16, {0xF800, 0x07E0, 0x001F}, true},
                                         Layout{"rgb555_bitfields", 16, {0x7C00, 0x03E0, 0x001F}, false},
                                         Layout{"rgb565_bitfields_v4_header", 16, {0xF800, 0x07E0, 0x001F}, false, 108},
                                         Layout{"bgr565_bitfields", 16, {0x001F, 0x07E0, 0xF800}, false},
                                         Layout{"rgb888_bitfields_32bit", 32, {0xFF0000, 0x00FF00, 0x0000FF}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fields ImageMagick reads its own way (4 bits shifted up without repeating,
// an uneven split, fields wider than 8 bits): the widening by repeated bits,
// by hand.
TEST(BitFieldBitmap, UnevenAndWideFields) {
    const struct {
        const char* what;
        std::uint16_t bitCount;
        std::vector<std::uint32_t> masks;
        std::uint32_t pixel;
        platform::Pixel expected;
    } cases[] = {
        {"3-9-4: 0b101, 0x1FF, 0b0110", 16, {0xE000, 0x1FF0, 0x000F}, 0xBFF6, platform::rgb(0xB6, 0xFF, 0x66)},
        {"3-9-4: the top 8 of 9 bits", 16, {0xE000, 0x1FF0, 0x000F}, 0x0030, platform::rgb(0, 0x01, 0)},
        {"10-10-10 in 32 bits", 32, {0x3FF00000, 0x000FFC00, 0x000003FF}, 0x3FF01000u, platform::rgb(0xFF, 0x01, 0x00)},
        {"4-4-4: 1, 8, 15", 16, {0x0F00, 0x00F0, 0x000F}, 0x018F, platform::rgb(0x11, 0x88, 0xFF)},
        {"1-bit fields", 16, {0x0004, 0x0002, 0x0001}, 0x0005, platform::rgb(0xFF, 0, 0xFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_bmp::Spec s;
        s.width = 1;
        s.height = 1;
        s.bitCount = c.bitCount;
        s.compression = 3;
        s.masks = c.masks;
        s.pixels = test_bmp::rows({c.pixel}, 1, c.bitCount);
        EXPECT_EQ(platform::decodeBmp(test_bmp::write(s)).at(0, 0), c.expected);
    }
}

}  // namespace
