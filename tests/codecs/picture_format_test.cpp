// The format chunk's reader: every size checked, the header's versions, the
// colour table's length, the bit-field masks; and the names of formats.
#include <gtest/gtest.h>

#include <array>

#include "platform/video/codecs/video_codec.h"
#include "tests/codecs/avi_writer.h"

namespace {

using namespace platform;
using namespace platform::video::codecs;
using wirsk_test::Bytes;

// The stream's handler is the same in every test. It is kept apart from the compression code
// inside the chunk, which each test sets for itself.
std::optional<PictureFormat> read(const Bytes& chunk) { return readPictureFormat(chunk, fourcc("CRAM")); }

// Overwrites four bytes in place, lowest first. The buffer must already reach that far, as nothing
// is appended.
void setU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(PictureFormat, RefusesChunksThatAreShortOrOutOfRange) {
    struct Case {
        const char* what;
        int width, height, bitCount;
        std::size_t cut;  // bytes taken off the end
        std::uint32_t headerSize;
    };
    // Each row spoils one thing and leaves the rest valid, so a refusal points to one check. 8193
    // x 2 has few pixels but a side too long; 4000 x 2100 has sides within the limit but 8,400,000
    // pixels against 8,294,400. A height of -2^31 has no positive counterpart in 32 bits.
    const Case cases[] = {
        {"a header cut short", 160, 120, 16, 1, 40},
        {"a header size beyond the chunk", 160, 120, 16, 0, 44},
        {"a header size below 40", 160, 120, 16, 0, 12},
        {"no width", 0, 120, 16, 0, 40},
        {"a negative width", -160, 120, 16, 0, 40},
        {"no height", 160, 0, 16, 0, 40},
        {"a side above 8192", 8193, 2, 16, 0, 40},
        {"a height of -2^31", 160, INT32_MIN, 16, 0, 40},
        {"more pixels than 3840 x 2160", 4000, 2100, 16, 0, 40},
        {"no bits", 160, 120, 0, 0, 40},
        {"more than 32 bits", 160, 120, 48, 0, 40},
    };
    for (const Case& c : cases) {
        Bytes chunk = wirsk_test::bitmapInfo(c.width, c.height, c.bitCount, 0);
        // The header's size is its first field. It is changed after the chunk is built, so the
        // size it claims and the bytes present can disagree.
        setU32(chunk, 0, c.headerSize);
        chunk.resize(chunk.size() - c.cut);
        EXPECT_FALSE(read(chunk)) << c.what;
    }
    // The largest accepted, for contrast.
    const auto largest = read(wirsk_test::bitmapInfo(3840, -2160, 24, 0));
    ASSERT_TRUE(largest);
    // The sign becomes the topDown flag and the height itself comes out positive.
    EXPECT_EQ(largest->height, 2160);
    EXPECT_TRUE(largest->topDown);
    EXPECT_EQ(largest->handler, fourcc("CRAM"));
}

TEST(PictureFormat, ColourTableHasTheEntriesUsedThatTheChunkHolds) {
    struct Case {
        int bitCount;
        std::uint32_t clrUsed;
        std::size_t stored;  // entries in the chunk
        std::size_t expected;
    };
    // The length is the smallest of three: the count in the header, where 0 means as many as the
    // depth allows, the depth's own limit, and the entries stored. So 300 used in 8 bits gives
    // 256, none stated with 20 stored gives 20, and 4 bits stop at 16. Pictures of 16 bits get no
    // table even if one is stored.
    const Case cases[] = {
        {8, 0, 256, 256}, {8, 16, 256, 16}, {8, 0, 20, 20}, {8, 300, 256, 256}, {4, 0, 256, 16}, {4, 0, 3, 3},
        {16, 0, 256, 0},
    };
    for (const Case& c : cases) {
        Bytes chunk = wirsk_test::bitmapInfo(8, 8, c.bitCount, 0, c.clrUsed);
        for (std::size_t i = 0; i < c.stored; ++i) {
            wirsk_test::u8(chunk, static_cast<unsigned>(i));      // blue
            wirsk_test::u8(chunk, 0x80);                          // green
            wirsk_test::u8(chunk, static_cast<unsigned>(255 - i));  // red
            wirsk_test::u8(chunk, 0x11);                          // reserved, not alpha
        }
        const auto format = read(chunk);
        ASSERT_TRUE(format);
        ASSERT_EQ(format->palette.size(), c.expected) << c.bitCount << " bits, " << c.clrUsed << " used";
        // Entry 2 is stored as blue 2, green 0x80 and red 253, three different values, so swapped
        // channels would be noticed. The condition spares the case without a table.
        if (c.expected > 2) {
            EXPECT_EQ(format->palette[2], rgb(253, 0x80, 2));
        }
    }
}

TEST(PictureFormat, BitFieldMasksFollowThePlainHeaderOrEndTheLongerOnes) {
    // The 40-byte header followed by 12 bytes of masks makes 52.
    Bytes plain = wirsk_test::bitmapInfo(8, 8, 16, 3);
    for (std::uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) wirsk_test::u32(plain, m);
    Bytes v4 = wirsk_test::bitmapInfo(8, 8, 16, 3);
    // The longer header claims 108 bytes. Its masks lie at the same offset, 40, but now inside the
    // header, and the rest is filled up with zeros.
    setU32(v4, 0, 108);
    for (std::uint32_t m : {0x7C00u, 0x03E0u, 0x001Fu}) wirsk_test::u32(v4, m);
    v4.resize(108, 0);
    const auto a = read(plain), b = read(v4);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->redMask, 0xF800u);
    EXPECT_EQ(a->greenMask, 0x07E0u);
    EXPECT_EQ(a->blueMask, 0x001Fu);
    EXPECT_EQ(b->redMask, 0x7C00u);
    EXPECT_EQ(b->blueMask, 0x001Fu);
    // One byte less leaves the blue mask incomplete, and the whole chunk has to be refused.
    plain.resize(plain.size() - 1);
    EXPECT_FALSE(read(plain)) << "masks cut short";
}

TEST(PictureFormat, FactoryDecodesOnlyItsOwnVariantsAtTheStreamsSize) {
    struct Case {
        const char* code;  // four characters, or a number below 4
        int bitCount;
        bool ours;
    };
    const Case cases[] = {
        {"\x00", 8, true},  {"\x00", 16, true}, {"\x00", 24, true}, {"\x00", 32, true}, {"\x00", 12, false},
        {"\x03", 16, true}, {"\x03", 32, true}, {"\x03", 24, false}, {"CRAM", 8, true}, {"msvc", 16, true},
        {"WHAM", 16, true}, {"CRAM", 24, false}, {"\x01", 8, true}, {"\x01", 4, false}, {"\x02", 4, true},
        {"\x02", 8, false}, {"cvid", 24, true}, {"cvid", 8, true}, {"cvid", 4, false}, {"IV50", 24, false},
        {"DIVX", 24, false},
    };
    for (const Case& c : cases) {
        // A first character below 4 is the compression number itself: 0 uncompressed, 1 and 2 run
        // lengths in 8 and 4 bits, 3 bit fields. Other codes need exactly four characters, since
        // the cast treats them as an array of five with the closing zero.
        const std::uint32_t code = c.code[0] < 4 ? static_cast<std::uint32_t>(c.code[0])
                                                 : fourcc(*reinterpret_cast<const char(*)[5]>(c.code));
        Bytes header = wirsk_test::bitmapInfo(16, 16, c.bitCount, code);
        // Needed by the cases with compression 3; the others carry the masks as well, which keeps
        // the loop free of a special case.
        for (std::uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) wirsk_test::u32(header, m);
        const auto format = read(header);
        // Reading succeeds for the foreign formats too. Turning them down is left to
        // makeVideoCodec, which returns null.
        ASSERT_TRUE(format);
        const auto codec = makeVideoCodec(*format);
        EXPECT_EQ(codec != nullptr, c.ours) << c.code << " " << c.bitCount;
        // A picture of another size than the stream's is refused, not
        // overrun, given a chunk it would decode.
        if (!codec) continue;
        Bytes chunk(2048, 0);
        if (code == fourcc("cvid")) {
            // A Cinepak frame header alone: flags 0, size 10, 16 x 16 pixels and a strip count of
            // 0.
            chunk = {0, 0, 0, 10, 0, 16, 0, 16, 0, 0};  // no strips: all kept
        } else if (code == 1 || code == 2) {
            // Run-length chunks are taken as uncompressed when they have exactly that size: 256
            // bytes in 8 bits, 128 in 4.
            chunk.resize(16 * 16 * static_cast<std::size_t>(c.bitCount) / 8);  // stored uncompressed
        }
        // The second picture is one row too short, the smallest difference that could still be
        // overrun.
        Image right(16, 16), wrong(16, 15);
        EXPECT_TRUE(codec->decode(chunk, {}, right)) << c.code << " " << c.bitCount;
        EXPECT_FALSE(codec->decode(chunk, {}, wrong)) << c.code << " " << c.bitCount;
    }
}

// Masks other than 5-5-5, 5-6-5 and 8-8-8 (FFmpeg reads none of them, so
// these are worked out by hand): each channel widened by repeating its bits,
// or cut to its top 8.
TEST(PictureFormat, BitFieldsOfOtherWidthsAreWidenedToEightBits) {
    struct Case {
        int bitCount;
        std::uint32_t masks[3];
        std::uint32_t value;
        Pixel expected;
    };
    // Worked through: in 4-4-4 the digit A becomes AA. Ten bits 0x2AA lose their two lowest and
    // give AA; five bits 00001 repeat to 00001000, or 08. In 3-3-3 the value 0x185 has blue 110,
    // green 000 and red 101, which repeat to 11011011 (DB), 00 and 10110110 (B6).
    const Case cases[] = {
        {16, {0x0F00, 0x00F0, 0x000F}, 0x0A5F, rgb(0xAA, 0x55, 0xFF)},                  // 4-4-4
        {16, {0x8000, 0x7FE0, 0x001F}, 0x8000 | 0x2AA << 5 | 1, rgb(0xFF, 0xAA, 0x08)},  // 1-10-5
        {32, {0x3FF00000, 0x000FFC00, 0x000003FF}, 0x3FF00000 | 0x200 << 10 | 0x0FF, rgb(0xFF, 0x80, 0x3F)},
        {32, {0x000000FF, 0x0000FF00, 0x00FF0000}, 0x00123456, rgb(0x56, 0x34, 0x12)},  // red lowest
        {32, {0x00000007, 0x00000038, 0x000001C0}, 0x185, rgb(0xB6, 0x00, 0xDB)},        // 3-3-3 at the bottom
    };
    for (const Case& c : cases) {
        Bytes chunk = wirsk_test::bitmapInfo(1, 1, c.bitCount, 3);
        for (std::uint32_t m : c.masks) wirsk_test::u32(chunk, m);
        const auto format = read(chunk);
        ASSERT_TRUE(format);
        auto codec = makeVideoCodec(*format);
        ASSERT_TRUE(codec);
        Bytes pixel;
        wirsk_test::u32(pixel, c.value);  // one row of one pixel, padded to 4 bytes
        Image out(1, 1);
        ASSERT_TRUE(codec->decode(pixel, {}, out));
        EXPECT_EQ(out.at(0, 0), c.expected) << std::hex << c.value;
    }
    // Masks whose bits are not side by side, or are missing, are refused.
    for (const std::array<std::uint32_t, 3> masks :
         {std::array<std::uint32_t, 3>{0xF00F, 0x00F0, 0x0F00}, std::array<std::uint32_t, 3>{0, 0x07E0, 0x001F}}) {
        Bytes chunk = wirsk_test::bitmapInfo(1, 1, 16, 3);
        for (std::uint32_t m : masks) wirsk_test::u32(chunk, m);
        // The chunk itself reads well; it is the factory that returns null. The first set of masks
        // does not overlap, so the gap inside the red one is the reason, and in the second it is
        // the red mask of 0.
        EXPECT_FALSE(makeVideoCodec(*read(chunk)));
    }
}

TEST(PictureFormat, NamesFormatsInWordsOrByTheirCode) {
    // Codes occur in capitals and small letters. An unknown one is shown as its characters without
    // trailing blanks, and one that cannot be printed as a hexadecimal number.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {fourcc("IV32"), "Indeo 3"},          {fourcc("iv41"), "Indeo 4"},     {fourcc("IV50"), "Indeo 5"},
        {fourcc("XVID"), "MPEG-4 (DivX/Xvid)"}, {fourcc("DX50"), "MPEG-4 (DivX/Xvid)"},
        {fourcc("MJPG"), "Motion JPEG"},      {fourcc("avc1"), "H.264"},       {fourcc("cvid"), "Cinepak"},
        {fourcc("ABCD"), "ABCD"},             {fourcc("rv  "), "rv"},          {0x01020304u, "0x01020304"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(pictureFormatName(code), name);
}

}  // namespace
