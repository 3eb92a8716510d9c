/*
 * Turns decoded FFmpeg sound frames into interleaved stereo float samples at the mixer's rate,
 * appended to the caller's vector. A frame that holds samples goes through configure, which keeps
 * or rebuilds the swresample context, and then through drain, which runs it. After the last frame,
 * flush drains what the context still holds; with no context it does nothing.
 */
#include "platform/video/resampler.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include "platform/audio/mixer.h"

namespace platform::video {

namespace {
constexpr int kMaxRate = 768'000;
constexpr int kMaxChannels = 64;
}  // namespace

bool Resampler::configure(const AVFrame& frame) {
    const int channels = frame.ch_layout.nb_channels;
    if (channels <= 0 || channels > kMaxChannels || frame.sample_rate <= 0 || frame.sample_rate > kMaxRate ||
        frame.format < 0)
        return false;
    ff::ChannelLayout layout;
    // Streams that name no speaker positions get the usual layout of their channel count.
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(layout.get(), channels);
    else if (av_channel_layout_copy(layout.get(), &frame.ch_layout) < 0)
        return false;
    if (context_ && inRate_ == frame.sample_rate && inFormat_ == frame.format &&
        av_channel_layout_compare(inLayout_.get(), layout.get()) == 0)
        return true;

    // Dropped before the rebuild, so that a failure further down leaves no context made for
    // another input format.
    context_.reset();
    SwrContext* raw = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_FLT, audio::kSampleRate, layout.get(),
                            static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr) < 0)
        return false;
    ff::Resampler context(raw);
    if (swr_init(context.get()) < 0) return false;
    context_ = std::move(context);
    av_channel_layout_uninit(inLayout_.get());
    if (av_channel_layout_copy(inLayout_.get(), layout.get()) < 0) {
        context_.reset();
        return false;
    }
    inRate_ = frame.sample_rate;
    inFormat_ = frame.format;
    return true;
}

void Resampler::drain(const std::uint8_t* const* in, int inFrames, std::vector<float>& out) {
    // An upper bound in frames that also counts what the context has buffered; out grows to it and
    // is then cut to what was made. With 100 samples in out, room 50 and made 40, the size goes to
    // 200 and back to 180; an error (made below 0) brings it back to 100.
    const int room = swr_get_out_samples(context_.get(), inFrames);
    if (room <= 0) return;
    const std::size_t before = out.size();
    out.resize(before + static_cast<std::size_t>(room) * 2);
    auto* target = reinterpret_cast<std::uint8_t*>(out.data() + before);
    const int made = swr_convert(context_.get(), &target, room, const_cast<const std::uint8_t**>(in), inFrames);
    out.resize(before + static_cast<std::size_t>(std::max(made, 0)) * 2);
}

void Resampler::convert(const AVFrame& frame, std::vector<float>& out) {
    if (frame.nb_samples <= 0 || !configure(frame)) return;
    drain(frame.extended_data, frame.nb_samples, out);
}

void Resampler::flush(std::vector<float>& out) {
    if (context_) drain(nullptr, 0, out);
}

}  // namespace platform::video
