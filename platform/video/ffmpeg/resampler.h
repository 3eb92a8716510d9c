#pragma once
// Converts decoded sound of any layout, rate and sample format to the mixer's
// interleaved stereo float at its rate. A change of the input's format within
// the stream starts a new conversion.
#include <functional>
#include <span>
#include <vector>

#include "platform/video/ffmpeg/ffmpeg_handles.h"

namespace platform::video::ffmpeg {

class Resampler {
public:
    // Hands the converted samples of `frame` to `take`, a piece at a time, so
    // that a frame of any length (a damaged packet may claim millions of
    // samples) needs only a piece's memory; stops when `take` says false and
    // returns false then. A frame that cannot be converted (no channels, no
    // rate, an unknown format) gives nothing.
    using Take = std::function<bool(std::span<const float>)>;
    bool convert(const AVFrame& frame, const Take& take);
    // Appends what the conversion still holds back at the end of the stream.
    void flush(std::vector<float>& out);

private:
    bool configure(const AVFrame& frame);
    void drain(const std::uint8_t* const* in, int inFrames, std::vector<float>& out);

    ff::Resampler context_;
    ff::ChannelLayout inLayout_;
    int inRate_ = 0;
    int inFormat_ = -1;
};

}  // namespace platform::video::ffmpeg
