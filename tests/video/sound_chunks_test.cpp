// Our decoding of an AVI's sound chunks beyond what an encoder writes: PCM
// frames split between chunks are joined, and an ADPCM block whose header is
// damaged is left out while the blocks around it decode.
#include <gtest/gtest.h>

#include <vector>

#include "avi_builder.h"
#include "platform/video/avi/sound_format.h"

namespace {

namespace avi = platform::video::avi;
using video_test::Bytes;
using video_test::operator+;

std::vector<float> decodeAll(avi::SoundChunkDecoder& decoder, const std::vector<Bytes>& chunks) {
    std::vector<float> out;
    for (const Bytes& chunk : chunks) {
        std::span<const std::uint8_t> rest = chunk;
        while (!rest.empty()) rest = rest.subspan(decoder.decode(rest, 4096, out));
    }
    return out;
}

TEST(SoundChunks, PcmFramesSplitBetweenChunksAreJoined) {
    const std::optional<avi::SoundFormat> format = avi::readSoundFormat(video_test::pcmFormat(2, 22050, 16));
    ASSERT_TRUE(format);
    ASSERT_EQ(format->encoding, avi::SoundEncoding::pcm16);
    // Samples 1, -2, 3, -4, ... as 16-bit stereo frames, cut at odd places.
    Bytes all;
    std::vector<float> expected;
    for (int i = 1; i <= 12; ++i) {
        const int v = (i % 2 ? i : -i) * 1000;
        video_test::put16(all, static_cast<unsigned>(v) & 0xFFFF);
        expected.push_back(static_cast<float>(v) / 32768.0f);
    }
    const std::vector<Bytes> chunks = {Bytes(all.begin(), all.begin() + 3), Bytes(all.begin() + 3, all.begin() + 8),
                                       Bytes(all.begin() + 8, all.begin() + 9), Bytes(all.begin() + 9, all.end())};
    avi::SoundChunkDecoder decoder(*format);
    EXPECT_EQ(decodeAll(decoder, chunks), expected);
}

TEST(SoundChunks, ADamagedAdpcmBlockIsLeftOutAndTheOthersDecode) {
    // IMA ADPCM, mono, blocks of 36 bytes: a 4-byte header (first sample, step index) and 32 bytes of nibbles.
    Bytes format;
    video_test::put16(format, 0x11);
    video_test::put16(format, 1);
    video_test::put32(format, 22050);
    video_test::put32(format, 11025);
    video_test::put16(format, 36);
    video_test::put16(format, 4);
    video_test::put16(format, 2);
    video_test::put16(format, 65);  // samples a block
    const std::optional<avi::SoundFormat> f = avi::readSoundFormat(format);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->encoding, avi::SoundEncoding::imaAdpcm);
    const auto block = [](std::uint8_t first, std::uint8_t index) {
        Bytes b = {first, 0, index, 0};
        for (int i = 0; i < 32; ++i) b.push_back(static_cast<std::uint8_t>(0x17 + i));
        return b;
    };
    const Bytes good1 = block(10, 20), damaged = block(0, 200), good2 = block(30, 40);
    avi::SoundChunkDecoder alone(*f);
    const std::vector<float> expected = decodeAll(alone, {good1 + good2});
    ASSERT_EQ(expected.size(), 2u * 65);
    avi::SoundChunkDecoder decoder(*f);
    EXPECT_EQ(decodeAll(decoder, {good1 + damaged + good2}), expected);
}

}  // namespace
