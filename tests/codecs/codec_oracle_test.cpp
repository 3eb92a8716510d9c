// Every frame of every test clip, decoded by our decoders, equals FFmpeg's
// decode of it pixel for pixel over the whole frame.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/video/codecs/video_codec.h"
#include "tests/codecs/ffmpeg_oracle.h"

namespace {

using namespace platform;
using namespace platform::video::codecs;

struct Clip {
    const char* file;
    int frames;  // pictures the clip holds
    // A clip of the same pictures in a variant FFmpeg reads rightly, where it
    // reads this one wrongly (it takes every 16-bit bit-field stream for 5-6-5).
    const char* oracleFile = nullptr;
};

// GoogleTest prints a failed case's parameter with this, so the report names the clip.
std::ostream& operator<<(std::ostream& out, const Clip& clip) { return out << clip.file; }

std::string clipPath(const char* name) { return std::string(WIRSK_CODEC_CLIPS) + "/" + name; }

// A file that cannot be opened gives an empty vector, which findPictureFormat() then turns down
// for being under 12 bytes.
std::vector<std::uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The packets of a file's picture stream, as FFmpeg's demuxer gives them.
class Packets {
public:
    // Either early return leaves index_ at -1, and a file without a picture stream makes it a
    // negative error code, so opened() covers all three failures.
    explicit Packets(const std::string& path) {
        if (avformat_open_input(&demuxer_, path.c_str(), nullptr, nullptr) != 0) return;
        if (avformat_find_stream_info(demuxer_, nullptr) < 0) return;
        index_ = av_find_best_stream(demuxer_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    }
    ~Packets() {
        av_packet_free(&packet_);
        avformat_close_input(&demuxer_);
    }
    bool opened() const { return index_ >= 0; }
    // Call this only once opened() is true: otherwise there may be no demuxer, and index_ is not a
    // stream number. The reference is good only while this object lives.
    const AVCodecParameters& parameters() const { return *demuxer_->streams[index_]->codecpar; }
    // The next packet of the stream, or nullptr at the end.
    AVPacket* next() {
        // One packet is reused by every call, so the data returned by the last call is gone after
        // this line.
        av_packet_unref(packet_);
        while (av_read_frame(demuxer_, packet_) >= 0) {
            if (packet_->stream_index == index_) return packet_;
            av_packet_unref(packet_);
        }
        // A read error ends the loop just as the end of the file does; the test's final frame
        // count tells a clip cut short.
        return nullptr;
    }

private:
    AVFormatContext* demuxer_ = nullptr;
    AVPacket* packet_ = av_packet_alloc();
    int index_ = -1;
};

class DecoderOracle : public testing::TestWithParam<Clip> {};

// Takes the format from our own RIFF walk but the packets from FFmpeg's demuxer, and runs both
// decoders in step, comparing after each packet. A failed ASSERT leaves the test, so a later frame
// is decoded only against a picture already found equal.
TEST_P(DecoderOracle, EveryFrameEqualsFfmpegsDecode) {
    av_log_set_level(AV_LOG_FATAL);  // FFmpeg's warnings of our damaged-edge clips
    const Clip& clip = GetParam();
    const std::string path = clipPath(clip.file);
    const std::vector<std::uint8_t> file = readAll(path);
    const auto stream = wirsk_test::findPictureFormat(file);
    ASSERT_TRUE(stream) << path;
    const std::optional<PictureFormat> format = readPictureFormat(stream->format, stream->handler);
    ASSERT_TRUE(format);
    std::unique_ptr<VideoCodec> codec = makeVideoCodec(*format);
    ASSERT_TRUE(codec) << pictureFormatName(format->compression);

    Packets ours(path);
    // Without an oracleFile this second demuxer only supplies the decoder's parameters; the
    // packets sent to FFmpeg are then the ones `ours` reads.
    Packets theirs(clip.oracleFile ? clipPath(clip.oracleFile) : path);
    ASSERT_TRUE(ours.opened() && theirs.opened());
    wirsk_test::CodecContext oracle = wirsk_test::openDecoder(theirs.parameters());
    ASSERT_TRUE(oracle);

    std::unique_ptr<AVFrame, void (*)(AVFrame*)> owned(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
    AVFrame* frame = owned.get();
    Image previous, picture(format->width, format->height);
    int frames = 0;
    while (AVPacket* packet = ours.next()) {
        // The palette the demuxer hands with a packet: the format chunk's for
        // the first (which our reader must have read alike), the changes later.
        std::size_t paletteSize = 0;
        // The first palette is compared and not applied, because the codec was made from a format
        // that already carries its colour table. That table may be shorter than the demuxer's, so
        // the comparison stops at the shorter of the two.
        if (const std::uint8_t* entries = av_packet_get_side_data(packet, AV_PKT_DATA_PALETTE, &paletteSize)) {
            std::vector<Pixel> palette(paletteSize / 4);
            std::memcpy(palette.data(), entries, palette.size() * 4);
            for (Pixel& p : palette) p |= 0xFF000000u;
            if (frames == 0) {
                for (std::size_t i = 0; i < format->palette.size() && i < palette.size(); ++i)
                    ASSERT_EQ(format->palette[i], palette[i]) << "colour table entry " << i;
            } else {
                codec->changePalette(0, palette);
            }
        }
        // Pixels the decoder leaves unwritten show as this colour.
        picture.fill(picture.bounds(), 0x12345678u);
        // On the first frame `previous` is still a default Image. The fill colour's top byte is
        // 0x12 while toArgb() puts 0xFF in each pixel, so a pixel left unwritten cannot pass as
        // equal.
        const bool decoded = codec->decode({packet->data, static_cast<std::size_t>(packet->size)}, previous.pixels(), picture);
        AVPacket* reference = clip.oracleFile ? theirs.next() : packet;
        ASSERT_TRUE(reference);
        // Each packet must give its picture at once: the receive right after the send would fail
        // if FFmpeg held frames back. Palette changes travel inside the packet as side data, so
        // this side needs no call like changePalette().
        ASSERT_EQ(avcodec_send_packet(oracle.get(), reference), 0);
        ASSERT_EQ(avcodec_receive_frame(oracle.get(), frame), 0);
        // Checked only after FFmpeg's calls, so a packet that FFmpeg refuses as well is reported
        // as FFmpeg's failure.
        ASSERT_TRUE(decoded) << "frame " << frames;
        ASSERT_EQ(frame->width, format->width);
        ASSERT_EQ(frame->height, format->height);
        const std::vector<std::uint32_t> expected = wirsk_test::toArgb(*frame);
        ASSERT_FALSE(expected.empty()) << av_get_pix_fmt_name(static_cast<AVPixelFormat>(frame->format));
        ASSERT_EQ(wirsk_test::firstDifference(picture.pixels(), expected, format->width), "") << "frame " << frames;
        previous = picture;
        ++frames;
    }
    // Catches a clip that yields too few packets, or none, where the loop alone would end without
    // a failure.
    EXPECT_EQ(frames, clip.frames);
}

INSTANTIATE_TEST_SUITE_P(Clips, DecoderOracle,
                         testing::Values(
                             // Uncompressed
                             Clip{"dib8_158.avi", 4}, Clip{"dib8_short_table.avi", 2}, Clip{"dib8_ffmpeg_322.avi", 3},
                             Clip{"dib16_555.avi", 8}, Clip{"dib16_ffmpeg_158.avi", 3}, Clip{"dib16_565_fields.avi", 8},
                             Clip{"dib16_555_fields_topdown.avi", 8, "dib16_555.avi"}, Clip{"dib24_321_topdown.avi", 3},
                             Clip{"dib24_ffmpeg_322.avi", 3}, Clip{"dib32.avi", 2}, Clip{"dib32_ffmpeg_158.avi", 3},
                             // MS Video-1
                             Clip{"msvideo1_8bit.avi", 5}, Clip{"msvideo1_8bit_322x242.avi", 3},
                             Clip{"msvideo1_16bit_162x122.avi", 4}, Clip{"msvideo1_all_colours.avi", 4},
                             Clip{"msvideo1_ffmpeg.avi", 10}, Clip{"msvideo1_ffmpeg_640x480.avi", 15},
                             // MS RLE
                             Clip{"msrle8_158.avi", 6}, Clip{"msrle8_157_raw_key.avi", 4}, Clip{"msrle4_158.avi", 6},
                             Clip{"msrle4_161_raw_key.avi", 4},
                             // Cinepak
                             Clip{"cinepak_ffmpeg.avi", 6}, Clip{"cinepak_grey_ffmpeg.avi", 4},
                             Clip{"cinepak_mixed.avi", 8}, Clip{"cinepak_palettised.avi", 6}, Clip{"cinepak_162x122.avi", 4}),
                         [](const testing::TestParamInfo<Clip>& info) {
                             std::string name = info.param.file;
                             // Drops ".avi"; the loop then replaces what GoogleTest does not allow
                             // in a test name, so dib8_158.avi runs as dib8_158.
                             name.resize(name.size() - 4);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
