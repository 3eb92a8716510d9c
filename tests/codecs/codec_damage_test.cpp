// Damaged frames: a decoder refuses them, and the frame after one is decoded
// against the last good frame, exactly as if the damaged one had not come
// (codebooks, index planes and all).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/video/codecs/video_codec.h"
#include "tests/codecs/avi_writer.h"
#include "tests/codecs/ffmpeg_oracle.h"

namespace {

using namespace platform;
using namespace platform::video::codecs;

using wirsk_test::Bytes;

// A frame that draws every pixel (index or colour 0x55) and changes the
// decoder's codebooks, then is found damaged: were any of it kept, the
// frames after it would show it.
Bytes damagedFrame(const PictureFormat& format, std::span<const std::uint8_t> chunk) {
    using namespace wirsk_test;
    Bytes b;
    const std::uint32_t code = format.compression;
    if (code == 1 || code == 2) {
        for (int row = 0; row < format.height; ++row) {
            for (int x = 0; x < format.width; x += 200) {
                u8(b, static_cast<unsigned>(std::min(200, format.width - x)));
                u8(b, 0x55);
            }
            u16(b, 0);  // end of the row
        }
        u8(b, 0xFF);  // a run past the last row
        u8(b, 0x55);
    } else if (code == fourcc("CRAM")) {
        const int blocks = (format.width / 4) * (format.height / 4);
        for (int i = 0; i < blocks - 1; ++i) u16(b, 0x8055);  // one colour
    } else if (code == fourcc("cvid")) {
        Bytes strip;
        u8(strip, 0x22);  // a whole V1 codebook
        be24(strip, 4 + 256 * 6);
        for (int i = 0; i < 256 * 6; ++i) u8(strip, 0x55);
        u8(strip, 0x32);  // every block from it
        const int blocks = ((format.width + 3) / 4) * ((format.height + 3) / 4);
        be24(strip, static_cast<std::uint32_t>(4 + blocks));
        for (int i = 0; i < blocks; ++i) u8(strip, static_cast<unsigned>(i));
        Bytes body;
        u8(body, 0x10);
        be24(body, static_cast<std::uint32_t>(12 + strip.size()));
        for (unsigned v : {0u, 0u, static_cast<unsigned>(format.height), static_cast<unsigned>(format.width)}) be16(body, v);
        append(body, strip);
        u8(body, 0x11);  // a second strip, longer than the frame
        be24(body, 4000);
        u8(b, 1);  // every strip with codebooks of its own
        be24(b, static_cast<std::uint32_t>(10 + body.size() + 10));
        be16(b, static_cast<unsigned>(format.width));
        be16(b, static_cast<unsigned>(format.height));
        be16(b, 2);
        append(b, body);
        b.resize(b.size() + 10, 0);
    } else {
        b.assign(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(chunk.size() / 2));
    }
    return b;
}

// Applies a palette-change chunk: first entry, count (0: 256), flags, then
// red, green, blue, flags for each entry.
void changePalette(VideoCodec& codec, std::span<const std::uint8_t> data) {
    ASSERT_GE(data.size(), 4u);
    const std::size_t count = data[1] == 0 ? 256 : data[1];
    ASSERT_GE(data.size(), 4 + 4 * count);
    std::vector<Pixel> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data.data() + 4 + 4 * i;
        entries.push_back(rgb(e[0], e[1], e[2]));
    }
    codec.changePalette(data[0], entries);
}

class DamagedFrames : public testing::TestWithParam<const char*> {};

TEST_P(DamagedFrames, AreRefusedAndTheNextFrameBuildsOnTheLastGoodOne) {
    std::ifstream in(std::string(WIRSK_CODEC_CLIPS) + "/" + GetParam(), std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto stream = wirsk_test::findPictureFormat(file);
    ASSERT_TRUE(stream);
    const auto format = readPictureFormat(stream->format, stream->handler);
    ASSERT_TRUE(format);

    // The pictures as the undamaged stream gives them.
    std::vector<Image> expected;
    {
        auto codec = makeVideoCodec(*format);
        ASSERT_TRUE(codec);
        Image previous;
        for (const auto& chunk : stream->chunks) {
            if (chunk.id.ends_with("pc")) {
                changePalette(*codec, chunk.data);
                continue;
            }
            Image picture(format->width, format->height);
            ASSERT_TRUE(codec->decode(chunk.data, previous.pixels(), picture));
            expected.push_back(picture);
            previous = picture;
        }
    }
    ASSERT_GE(expected.size(), 3u);

    // Each frame after the first comes damaged once before it comes whole.
    auto codec = makeVideoCodec(*format);
    Image previous;
    std::size_t frame = 0;
    int refused = 0;
    for (const auto& chunk : stream->chunks) {
        if (chunk.id.ends_with("pc")) {
            changePalette(*codec, chunk.data);
            continue;
        }
        Image picture(format->width, format->height);
        if (frame > 0 && chunk.data.size() > 16) {
            const Bytes bad = damagedFrame(*format, chunk.data);
            if (!codec->decode(bad, previous.pixels(), picture)) ++refused;
            else ADD_FAILURE() << "frame " << frame << " accepted damaged";
        }
        picture.fill(picture.bounds(), 0x12345678u);
        ASSERT_TRUE(codec->decode(chunk.data, previous.pixels(), picture));
        ASSERT_TRUE(picture == expected[frame]) << "frame " << frame << " differs after a damaged one";
        previous = picture;
        ++frame;
    }
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Clips, DamagedFrames,
                         testing::Values("dib8_158.avi", "dib24_321_topdown.avi", "msvideo1_8bit.avi",
                                         "msvideo1_all_colours.avi", "msrle8_158.avi", "msrle4_158.avi",
                                         "cinepak_mixed.avi", "cinepak_palettised.avi", "cinepak_ffmpeg.avi"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.resize(name.size() - 4);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
