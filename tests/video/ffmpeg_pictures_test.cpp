// The FFmpeg path's pictures, checked whole: every picture FFmpeg decodes
// from a clip, converted by the path's converter into one picture reused from
// frame to frame and from clip to clip, and as the player shows it, against
// the same decoded picture turned into pixels by this file's own few lines,
// pixel for pixel. The clips' colours take every value of every channel,
// their widths are odd and their rows padded.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/graphics/image.h"
#include "platform/video/media.h"
#include "platform/video/ffmpeg/ffmpeg_api.h"
#include "platform/video/ffmpeg/frame_converter.h"
#include "virtual_time.h"

namespace {

std::string clip(const std::string& name) { return std::string(WIRSK_VIDEO_CLIPS) + "/" + name; }

std::uint32_t opaque(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }
std::uint32_t five(std::uint32_t v) { return v << 3 | v >> 2; }

// A decoded picture as opaque 0xAARRGGBB pixels, rows top to bottom, by the
// layout of its pixel format; YUV by a scaler of this test's own, of the
// library's making, writing a buffer of its own.
platform::Image expected(const AVFrame& f) {
    platform::Image out(f.width, f.height);
    if (f.format == AV_PIX_FMT_YUV420P) {
        SwsContext* sws = sws_getContext(f.width, f.height, AV_PIX_FMT_YUV420P, f.width, f.height, AV_PIX_FMT_BGRA,
                                         SWS_BICUBIC, nullptr, nullptr, nullptr);
        std::vector<std::uint8_t> bgra(static_cast<std::size_t>(f.width) * 4 * static_cast<std::size_t>(f.height) + 64);
        std::uint8_t* target[4] = {bgra.data(), nullptr, nullptr, nullptr};
        const int stride[4] = {f.width * 4, 0, 0, 0};
        sws_scale(sws, f.data, f.linesize, 0, f.height, target, stride);
        sws_freeContext(sws);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const std::uint8_t* p = bgra.data() + (static_cast<std::size_t>(y) * f.width + x) * 4;
                out.at(x, y) = opaque(p[2], p[1], p[0]);
            }
        return out;
    }
    for (int y = 0; y < f.height; ++y) {
        const std::uint8_t* row = f.data[0] + static_cast<std::ptrdiff_t>(y) * f.linesize[0];
        for (int x = 0; x < f.width; ++x) {
            std::uint32_t& p = out.at(x, y);
            switch (f.format) {
                case AV_PIX_FMT_PAL8: {
                    std::uint32_t entry;
                    std::memcpy(&entry, f.data[1] + 4 * row[x], 4);
                    p = entry | 0xFF000000u;
                    break;
                }
                case AV_PIX_FMT_RGB555LE: {
                    const std::uint32_t v = row[2 * x] | row[2 * x + 1] << 8;
                    p = opaque(five(v >> 10 & 31), five(v >> 5 & 31), five(v & 31));
                    break;
                }
                case AV_PIX_FMT_BGR24: p = opaque(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
                case AV_PIX_FMT_RGB24: p = opaque(row[3 * x], row[3 * x + 1], row[3 * x + 2]); break;
                case AV_PIX_FMT_BGRA:
                case AV_PIX_FMT_BGR0: p = opaque(row[4 * x + 2], row[4 * x + 1], row[4 * x]); break;
                case AV_PIX_FMT_GRAY8: p = opaque(row[x], row[x], row[x]); break;
                default: ADD_FAILURE() << "no conversion of its own for " << av_get_pix_fmt_name(static_cast<AVPixelFormat>(f.format)); return out;
            }
        }
    }
    return out;
}

// Where two pictures first differ, and how many pixels do ("" when equal).
std::string difference(const platform::Image& ours, const platform::Image& theirs) {
    if (ours.width() != theirs.width() || ours.height() != theirs.height())
        return "sizes " + std::to_string(ours.width()) + "x" + std::to_string(ours.height()) + " and " +
               std::to_string(theirs.width()) + "x" + std::to_string(theirs.height());
    int count = 0;
    std::string first;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            if (ours.at(x, y) != theirs.at(x, y)) {
                if (count++ == 0) {
                    char text[96];
                    std::snprintf(text, sizeof text, "at %d,%d: %08X, not %08X", x, y, ours.at(x, y), theirs.at(x, y));
                    first = text;
                }
            }
    return count ? first + " (" + std::to_string(count) + " pixels differ)" : "";
}

struct Closer {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

// Each picture FFmpeg decodes from the clip's video stream, in turn.
void eachPicture(const std::string& file, const std::function<void(const AVFrame&)>& take) {
    AVFormatContext* raw = nullptr;
    ASSERT_EQ(avformat_open_input(&raw, file.c_str(), nullptr, nullptr), 0) << file;
    std::unique_ptr<AVFormatContext, Closer> format(raw);
    ASSERT_GE(avformat_find_stream_info(format.get(), nullptr), 0);
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    ASSERT_GE(stream, 0);
    const AVCodecParameters& parameters = *format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters.codec_id);
    ASSERT_NE(codec, nullptr);
    std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    ASSERT_GE(avcodec_parameters_to_context(decoder.get(), &parameters), 0);
    decoder->thread_count = 1;
    ASSERT_EQ(avcodec_open2(decoder.get(), codec, nullptr), 0);
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    const auto drain = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            take(*frame);
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(format.get(), packet.get()) == 0) {
        if (packet->stream_index == stream && avcodec_send_packet(decoder.get(), packet.get()) == 0) drain();
        av_packet_unref(packet.get());
    }
    avcodec_send_packet(decoder.get(), nullptr);
    drain();
}

TEST(FfmpegFrameConverter, EveryPictureOfEveryFormatWholeIntoAReusedPicture) {
    ASSERT_NE(platform::video::ff::api(), nullptr) << "FFmpeg's libraries cannot be loaded";
    struct Case {
        const char* clip;
        AVPixelFormat format;  // as FFmpeg decodes it
        int rowBytes;          // of the picture's 157 pixels, less than FFmpeg's rows where they are padded
    };
    // Clips of one size, so that each one's first picture lands in a picture
    // that held the last of the clip before, in another format.
    const Case cases[] = {
        {"every_bit_pal8.avi", AV_PIX_FMT_PAL8, 157},        {"every_bit_rgb555.avi", AV_PIX_FMT_RGB555LE, 314},
        {"every_bit_bgr24.avi", AV_PIX_FMT_BGR24, 471},      {"every_bit_bgra.avi", AV_PIX_FMT_BGRA, 628},
        {"every_bit_mpeg4.avi", AV_PIX_FMT_YUV420P, 157},    {"every_bit_pal8.avi", AV_PIX_FMT_PAL8, 157},
    };
    platform::video::ffmpeg::FrameConverter converter;
    platform::Image picture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        int pictures = 0;
        eachPicture(clip(c.clip), [&](const AVFrame& frame) {
            SCOPED_TRACE("picture " + std::to_string(pictures));
            ++pictures;
            EXPECT_EQ(frame.format, c.format);
            if (c.rowBytes % 4 != 0) {
                EXPECT_GT(frame.linesize[0], c.rowBytes) << "the rows are not padded";
            }
            ASSERT_TRUE(converter.convert(frame, picture));
            EXPECT_EQ(difference(picture, expected(frame)), "");
        });
        EXPECT_EQ(pictures, 3);
    }
}

// The player's pictures of a clip only FFmpeg decodes, each shown between
// its time and the next one's: the pool's pictures, written over frame after
// frame, hold each picture whole.
TEST(FfmpegPictures, ThePlayerShowsEachPictureWhole) {
    ASSERT_NE(platform::video::ff::api(), nullptr) << "FFmpeg's libraries cannot be loaded";
    std::vector<platform::Image> decoded;
    eachPicture(clip("every_bit_mpeg4.avi"), [&](const AVFrame& frame) { decoded.push_back(expected(frame)); });
    ASSERT_EQ(decoded.size(), 3u);
    video_test::VirtualTime t;
    platform::Time now{0};
    platform::video::Media media(clip("every_bit_mpeg4.avi"), t.mixer(), [&] { return now; },
                                 {.deterministic = true, .ffmpeg = true});
    media.play();
    for (std::size_t n = 0; n < decoded.size(); ++n) {
        SCOPED_TRACE("picture " + std::to_string(n));
        for (const auto within : {std::chrono::milliseconds(0), std::chrono::milliseconds(99)}) {
            now = platform::Time(std::chrono::milliseconds(100) * static_cast<int>(n) + within);
            EXPECT_EQ(difference(media.frame(), decoded[n]), "");
        }
    }
}

// A palette that says some colours are see-through (as a decoder's palette
// may, though FFmpeg's AVI palettes never do): video is opaque all the same.
TEST(FfmpegFrameConverter, APalettesAlphaIsIgnored) {
    ASSERT_NE(platform::video::ff::api(), nullptr) << "FFmpeg's libraries cannot be loaded";
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_PAL8;
    frame->width = 3;
    frame->height = 2;
    ASSERT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
    const std::uint32_t palette[4] = {0x00123456u, 0x80FEDCBAu, 0xFF010203u, 0x7F808080u};
    std::memcpy(frame->data[1], palette, sizeof palette);
    const std::uint8_t indices[2][3] = {{0, 1, 2}, {3, 2, 0}};
    for (int y = 0; y < 2; ++y) std::memcpy(frame->data[0] + y * frame->linesize[0], indices[y], 3);
    platform::video::ffmpeg::FrameConverter converter;
    platform::Image picture;
    ASSERT_TRUE(converter.convert(*frame, picture));
    platform::Image expected(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) expected.at(x, y) = palette[indices[y][x]] | 0xFF000000u;
    EXPECT_EQ(difference(picture, expected), "");
}

}  // namespace
