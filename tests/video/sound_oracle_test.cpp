// The sound of our engine equals FFmpeg's decode of the same file, sample for
// sample, before the conversion to the mixer's rate: one row per sound format
// an AVI of the period carries.
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <memory>
#include <string>
#include <vector>

#include "platform/video/avi/avi_reader.h"
#include "platform/video/avi/sound_format.h"
#include "virtual_time.h"

namespace {

namespace avi = platform::video::avi;

// Our decoding: every sound chunk of the first sound stream, in file order.
std::vector<float> oursOf(const std::filesystem::path& path, avi::SoundEncoding& encoding) {
    // A file that does not open gives an empty vector, as does one without a readable sound
    // format. The test then stops at its size check, since FFmpeg's side must hold more than 1000
    // samples.
    std::optional<avi::AviReader> reader = avi::AviReader::open(avi::FileReader(path));
    if (!reader) return {};
    int stream = -1;
    std::optional<avi::SoundFormat> format;
    // The search ends at the first "auds" stream, even if its format cannot be read; a later sound
    // stream is not tried.
    for (std::size_t i = 0; i < reader->streams().size() && stream < 0; ++i)
        if (reader->streams()[i].header.type == avi::tag("auds")) {
            stream = static_cast<int>(i);
            format = avi::readSoundFormat(reader->streams()[i].format);
        }
    if (!format) return {};
    encoding = format->encoding;
    // One decoder serves the whole stream, because a PCM frame may be split between chunks and its
    // first part must be kept until the next chunk.
    avi::SoundChunkDecoder decoder(*format);
    std::vector<float> samples;
    std::vector<std::uint8_t> bytes;
    while (std::optional<avi::Chunk> c = reader->next()) {
        if (c->stream != stream || c->kind != avi::ChunkKind::sound || !reader->read(*c, bytes)) continue;
        // The span looks into `bytes`, so it has to be used up before the next read refills that
        // buffer. decode returns how many bytes it took, and the loop ends only if the calls keep
        // taking some.
        std::span<const std::uint8_t> rest = bytes;
        // Small slices, so that a chunk decoded in parts is shown to give the same.
        while (!rest.empty()) rest = rest.subspan(decoder.decode(rest, 1000, samples));
    }
    return samples;
}

// FFmpeg's decoding, as interleaved floats by the same scale (8 bits: (v - 128) / 128, 16 bits: v / 32768).
std::vector<float> ffmpegOf(const std::filesystem::path& path) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return {};
    // avformat_close_input wants the address of a pointer, so the lambda passes that of its own
    // parameter. This owner is declared before the codec context's, so the context is freed first.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> formatOwner(format, [](AVFormatContext* f) { avformat_close_input(&f); });
    if (avformat_find_stream_info(format, nullptr) < 0) return {};
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream < 0) return {};
    const AVCodec* codec = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> contextOwner(context, [](AVCodecContext* c) { avcodec_free_context(&c); });
    // The block size and channel count that ADPCM needs stand in the container, not in the
    // packets, so they must be copied before the codec is opened.
    avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
    if (avcodec_open2(context, codec, nullptr) < 0) return {};
    std::vector<float> samples;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Takes frames until the decoder has none ready. It runs after each packet sent and once more
    // after the final flush.
    const auto receive = [&] {
        while (avcodec_receive_frame(context, frame) == 0) {
            const int channels = frame->ch_layout.nb_channels;
            const auto fmt = static_cast<AVSampleFormat>(frame->format);
            const bool planar = av_sample_fmt_is_planar(fmt);
            const AVSampleFormat packed = av_get_packed_sample_fmt(fmt);
            for (int i = 0; i < frame->nb_samples; ++i)
                for (int c = 0; c < channels; ++c) {
                    // For frame 3, channel 1 of stereo, packed data is read at index 3 * 2 + 1 = 7
                    // of plane 0, planar data at index 3 of plane 1.
                    const std::size_t at = planar ? static_cast<std::size_t>(i) : static_cast<std::size_t>(i * channels + c);
                    const std::uint8_t* plane = frame->extended_data[planar ? c : 0];
                    // Dividing by a power of two is exact in a float for these integers (8 bits: 0
                    // gives -1, 128 gives 0), so the test can compare without a tolerance.
                    if (packed == AV_SAMPLE_FMT_U8)
                        samples.push_back(static_cast<float>(static_cast<int>(plane[at]) - 128) / 128.0f);
                    else if (packed == AV_SAMPLE_FMT_S16)
                        samples.push_back(static_cast<float>(reinterpret_cast<const std::int16_t*>(plane)[at]) / 32768.0f);
                    else
                        ADD_FAILURE() << "sample format " << av_get_sample_fmt_name(fmt);
                }
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(context, packet) == 0) receive();
        av_packet_unref(packet);
    }
    // A null packet puts the decoder into draining, so that frames it still holds come out;
    // without it the end of the sound could be missing.
    avcodec_send_packet(context, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    return samples;
}

struct Row {
    const char* clip;
    avi::SoundEncoding encoding;
};

TEST(SoundOracle, EverySampleEqualsFfmpegsDecode) {
    const Row rows[] = {
        {"cinepak_pcm8.avi", avi::SoundEncoding::pcm8},             // mono, 11025 Hz
        {"msvideo1_pcm16.avi", avi::SoundEncoding::pcm16},          // stereo, 44100 Hz
        {"msvideo1_ima.avi", avi::SoundEncoding::imaAdpcm},         // mono, 22050 Hz
        {"dib24_ima_stereo.avi", avi::SoundEncoding::imaAdpcm},     // stereo
        {"msvideo1_msadpcm.avi", avi::SoundEncoding::msAdpcm},      // stereo
        {"msvideo1_msadpcm_mono.avi", avi::SoundEncoding::msAdpcm}, // mono
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        // No row expects `other`, so a clip whose format was not read fails the encoding check
        // too.
        avi::SoundEncoding encoding = avi::SoundEncoding::other;
        const std::vector<float> ours = oursOf(video_test::clip(row.clip), encoding);
        const std::vector<float> theirs = ffmpegOf(video_test::clip(row.clip));
        EXPECT_EQ(encoding, row.encoding);
        // Two empty results would be equal, so a minimum length keeps the comparison from passing
        // on nothing.
        ASSERT_GT(theirs.size(), 1000u);
        ASSERT_EQ(ours.size(), theirs.size());
        std::size_t differ = 0, first = ours.size();
        for (std::size_t i = 0; i < ours.size(); ++i)
            if (ours[i] != theirs[i]) {
                if (differ++ == 0) first = i;
            }
        // The message is evaluated only when the check fails, and then `first` is a valid index;
        // with no difference it would be one past the end.
        EXPECT_EQ(differ, 0u) << "first at sample " << first << ": " << ours[first] << " against " << theirs[first];
    }
}

}  // namespace
