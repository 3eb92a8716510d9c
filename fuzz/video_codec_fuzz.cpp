// The picture decoders against FFmpeg's, on the same stream: a format chunk
// and frames (the layout in tests/codecs/codec_fuzz_input.h). A crash, a
// sanitizer report, or a frame that both decoders accept (FFmpeg without
// reporting an error) whose pixels differ, is a finding. After the first frame
// either refuses, the two no longer build on the same picture: the rest is
// decoded by ours alone.
//
// Uncompressed pictures are decoded by ours alone: FFmpeg learns their row
// order from its demuxer, not from the format chunk, and takes every 16-bit
// bit-field stream for 5-6-5; the oracle table covers them on clips.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/video/codecs/video_codec.h"
#include "tests/codecs/codec_fuzz_input.h"
#include "tests/codecs/ffmpeg_oracle.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

using namespace platform;
using namespace platform::video::codecs;

// The largest picture decoded: bigger ones only slow the search.
constexpr int kMaxPixels = 128 * 128;

bool ffmpegComplained = false;

void onFfmpegLog(void*, int level, const char*, va_list) {
    if (level <= AV_LOG_ERROR) ffmpegComplained = true;
}

AVCodecID ffmpegCodec(const PictureFormat& f) {
    const std::uint32_t c = f.compression;
    if (c == 1 || c == 2) return AV_CODEC_ID_MSRLE;
    if (c == fourcc("CRAM") || c == fourcc("cram") || c == fourcc("MSVC") || c == fourcc("msvc") || c == fourcc("WHAM") ||
        c == fourcc("wham"))
        return AV_CODEC_ID_MSVIDEO1;
    if (c == fourcc("cvid") || c == fourcc("CVID")) return AV_CODEC_ID_CINEPAK;
    return AV_CODEC_ID_NONE;
}

struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};

// FFmpeg's side of the stream: the decoder and the palette the demuxer would
// hand with the next packet.
class Oracle {
public:
    explicit Oracle(const PictureFormat& format) {
        const AVCodecID id = ffmpegCodec(format);
        if (id == AV_CODEC_ID_NONE) return;
        const AVCodec* codec = avcodec_find_decoder(id);
        context_.reset(avcodec_alloc_context3(codec));
        context_->width = format.width;
        context_->height = format.height;
        context_->bits_per_coded_sample = format.bitCount;
        context_->codec_tag = format.compression;
        context_->thread_count = 1;
        if (avcodec_open2(context_.get(), codec, nullptr) < 0) {
            context_.reset();
            return;
        }
        for (std::size_t i = 0; i < format.palette.size() && i < 256; ++i) palette_[i] = format.palette[i];
        paletteChanged_ = format.bitCount <= 8;
    }
    bool usable() const { return context_ != nullptr && !diverged_; }
    void stop() { diverged_ = true; }

    void changePalette(int first, std::span<const Pixel> entries) {
        for (std::size_t i = 0; i < entries.size() && first + i < 256; ++i) palette_[first + i] = entries[i];
        paletteChanged_ = true;
    }

    // FFmpeg's picture of the chunk; empty when it refuses it or reports an error.
    std::vector<std::uint32_t> decode(std::span<const std::uint8_t> chunk) {
        std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
        std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
        if (av_new_packet(packet.get(), static_cast<int>(chunk.size())) < 0) return {};
        std::memcpy(packet->data, chunk.data(), chunk.size());
        if (paletteChanged_) {
            std::uint8_t* side = av_packet_new_side_data(packet.get(), AV_PKT_DATA_PALETTE, AVPALETTE_SIZE);
            if (!side) return {};
            std::memcpy(side, palette_.data(), AVPALETTE_SIZE);
            paletteChanged_ = false;
        }
        ffmpegComplained = false;
        if (avcodec_send_packet(context_.get(), packet.get()) < 0) return {};
        if (avcodec_receive_frame(context_.get(), frame.get()) < 0 || ffmpegComplained) return {};
        if (frame->width != context_->width || frame->height != context_->height || frame->decode_error_flags) return {};
        return wirsk_test::toArgb(*frame);
    }

private:
    wirsk_test::CodecContext context_;
    std::array<Pixel, 256> palette_{};
    bool paletteChanged_ = false;
    bool diverged_ = false;
};

std::vector<Pixel> paletteEntries(std::span<const std::uint8_t> data, int& first) {
    std::vector<Pixel> entries;
    if (data.size() < 4) return entries;
    first = data[0];
    const std::size_t count = std::min<std::size_t>(data[1] == 0 ? 256 : data[1], (data.size() - 4) / 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data.data() + 4 + 4 * i;
        entries.push_back(rgb(e[0], e[1], e[2]));
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    av_log_set_callback(onFfmpegLog);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wirsk_test::FuzzInput input;
    if (!parseFuzzInput({data, size}, input)) return 0;
    const std::optional<PictureFormat> format = readPictureFormat(input.format, 0);
    if (!format || format->width * format->height > kMaxPixels) return 0;
    std::unique_ptr<VideoCodec> codec = makeVideoCodec(*format);
    if (!codec) return 0;
    Oracle oracle(*format);

    Image previous, picture(format->width, format->height);
    int frame = 0;
    for (const auto& chunk : input.chunks) {
        if (chunk.paletteChange) {
            int first = 0;
            const std::vector<Pixel> entries = paletteEntries(chunk.data, first);
            codec->changePalette(first, entries);
            oracle.changePalette(first, entries);
            continue;
        }
        const bool ours = codec->decode(chunk.data, previous.pixels(), picture);
        // An empty chunk repeats a picture for ours; for FFmpeg it ends the stream.
        if (oracle.usable() && !chunk.data.empty()) {
            const std::vector<std::uint32_t> theirs = oracle.decode(chunk.data);
            if (!ours || theirs.empty()) {
                oracle.stop();
            } else {
                const std::string difference = wirsk_test::firstDifference(picture.pixels(), theirs, format->width);
                if (!difference.empty()) {
                    std::fprintf(stderr, "frame %d of %s %d bits, %d x %d: %s\n", frame,
                                 pictureFormatName(format->compression).c_str(), format->bitCount, format->width,
                                 format->height, difference.c_str());
                    std::abort();
                }
            }
        }
        if (ours) previous = picture;
        ++frame;
    }
    return 0;
}
