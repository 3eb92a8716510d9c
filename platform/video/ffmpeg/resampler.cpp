/*
 * Feeds decoded frames to libswresample in slices and hands on stereo float samples. convert has
 * configure match the conversion to the frame, then sends each slice through drain and passes the
 * result to the caller's function. The conversion lives on between frames, so samples the library
 * holds back come out with later input. flush fetches the last of them by calling drain without
 * input, which gives nothing unless a conversion is set up.
 */
#include "platform/video/ffmpeg/resampler.h"

#include <algorithm>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include "platform/audio/mixer.h"
#include "platform/video/media_limits.h"

namespace platform::video::ffmpeg {

namespace {
constexpr int kMaxRate = 768'000;
constexpr int kMaxChannels = 64;
// Input samples converted at a time.
constexpr int kSliceFrames = 4096;
}  // namespace

// Readies context_ for the frame's sound and says whether it can be used. inRate_, inFormat_ and
// inLayout_ describe the input context_ was built for, so they count only while context_ is set. A
// frame refused by the first checks leaves the running conversion untouched, and the next good
// frame carries on with it.
bool Resampler::configure(const AVFrame& frame) {
    const int channels = frame.ch_layout.nb_channels;
    if (channels <= 0 || channels > kMaxChannels || frame.sample_rate < kMinSoundRate || frame.sample_rate > kMaxRate ||
        frame.format < 0)
        return false;
    ff::ChannelLayout layout;
    // Streams that name no speaker positions get the usual layout of their channel count.
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        ff::loaded().av_channel_layout_default(layout.get(), channels);
    else if (ff::loaded().av_channel_layout_copy(layout.get(), &frame.ch_layout) < 0)
        return false;
    if (context_ && inRate_ == frame.sample_rate && inFormat_ == frame.format &&
        ff::loaded().av_channel_layout_compare(inLayout_.get(), layout.get()) == 0)
        return true;

    // From here a failure leaves context_ empty, so flush gives nothing and the next frame builds
    // the conversion afresh.
    context_.reset();
    SwrContext* raw = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (ff::loaded().swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_FLT, audio::kSampleRate, layout.get(),
                            static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr) < 0)
        return false;
    ff::Resampler context(raw);
    if (ff::loaded().swr_init(context.get()) < 0) return false;
    context_ = std::move(context);
    ff::loaded().av_channel_layout_uninit(inLayout_.get());
    // Without a remembered layout later frames could not be compared with this conversion, so it
    // is given up.
    if (ff::loaded().av_channel_layout_copy(inLayout_.get(), layout.get()) < 0) {
        context_.reset();
        return false;
    }
    inRate_ = frame.sample_rate;
    inFormat_ = frame.format;
    return true;
}

void Resampler::drain(const std::uint8_t* const* in, int inFrames, std::vector<float>& out) {
    // An upper bound that counts the samples held back from earlier calls too, so the output fits
    // in one call.
    const int room = ff::loaded().swr_get_out_samples(context_.get(), inFrames);
    if (room <= 0) return;
    const std::size_t before = out.size();
    out.resize(before + static_cast<std::size_t>(room) * 2);
    auto* target = reinterpret_cast<std::uint8_t*>(out.data() + before);
    const int made = ff::loaded().swr_convert(context_.get(), &target, room, const_cast<const std::uint8_t**>(in), inFrames);
    // Trims the guess to what was made, two floats a frame: with room for 100 and 90 made, 200
    // floats are added and 180 stay. A negative error code counts as 0 and restores the old size.
    out.resize(before + static_cast<std::size_t>(std::max(made, 0)) * 2);
}

bool Resampler::convert(const AVFrame& frame, const Take& take) {
    // An unusable frame is skipped with true, because false means that take asked to stop.
    if (frame.nb_samples <= 0 || !configure(frame)) return true;
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const int channels = frame.ch_layout.nb_channels;
    const int bytesPerSample = ff::loaded().av_get_bytes_per_sample(format);
    const bool planar = ff::loaded().av_sample_fmt_is_planar(format) != 0;
    if (bytesPerSample <= 0 || frame.extended_data == nullptr) return true;
    // The input in slices of kSliceFrames: each slice's output is a piece.
    std::vector<const std::uint8_t*> planes(static_cast<std::size_t>(planar ? channels : 1));
    std::vector<float> piece;
    for (int first = 0; first < frame.nb_samples; first += kSliceFrames) {
        const int count = std::min(kSliceFrames, frame.nb_samples - first);
        for (std::size_t p = 0; p < planes.size(); ++p) {
            // Planar sound has one plane a channel, packed sound interleaves the channels in one.
            // For 16-bit stereo the second slice starts at 4096 * 2 = 8192 bytes in each plane, or
            // at 4096 * 2 * 2 = 16384 bytes when packed.
            const std::size_t offset = static_cast<std::size_t>(first) * static_cast<std::size_t>(bytesPerSample) *
                                       static_cast<std::size_t>(planar ? 1 : channels);
            planes[p] = frame.extended_data[p] + offset;
        }
        piece.clear();
        drain(planes.data(), count, piece);
        if (!piece.empty() && !take(piece)) return false;
    }
    return true;
}

void Resampler::flush(std::vector<float>& out) {
    if (context_) drain(nullptr, 0, out);
}

}  // namespace platform::video::ffmpeg
