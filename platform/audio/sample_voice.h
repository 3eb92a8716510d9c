#pragma once
// A voice that plays a decoded wave once, from its beginning, converted on the
// fly to the mixer's rate and to stereo: linear interpolation between the
// wave's samples, a mono wave given to both channels.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/mixer.h"
#include "platform/audio/wave_file.h"

namespace platform::audio {

class SampleVoice : public Voice {
public:
    explicit SampleVoice(std::shared_ptr<const Wave> wave);

    std::size_t render(std::span<float> out) override;

    // The sound's length in frames at kSampleRate.
    std::uint64_t length() const { return length_; }
    // Frames rendered so far; the voice has ended when this reaches length().
    std::uint64_t position() const { return position_.load(); }
    bool finished() const { return position() >= length_; }

private:
    float sourceSample(std::uint64_t frame, std::size_t channel) const;

    std::shared_ptr<const Wave> wave_;
    std::uint64_t length_ = 0;
    std::atomic<std::uint64_t> position_{0};
};

// The number of frames at kSampleRate that `frames` frames at `sampleRate` last.
std::uint64_t framesAtMixerRate(std::uint64_t frames, int sampleRate);

}  // namespace platform::audio
