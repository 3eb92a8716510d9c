/*
 * Plays a decoded wave by mapping each output frame back to a point in the source and blending the
 * two source frames around it. The length fixed at construction bounds render(), which keeps its
 * source indexes inside the wave.
 */
#include "platform/audio/sample_voice.h"

#include <algorithm>

namespace platform::audio {

// Rounded up: 3 frames at 44100 Hz give 4, since output frame 3 falls at 2.75, still inside, and
// frame 4 at 3.675, past the end.
std::uint64_t framesAtMixerRate(std::uint64_t frames, int sampleRate) {
    if (sampleRate <= 0) return 0;
    const auto rate = static_cast<std::uint64_t>(sampleRate);
    // Output frame n takes the source at n * rate / kSampleRate, which must lie
    // before the end of the source.
    return (frames * kSampleRate + rate - 1) / rate;
}

SampleVoice::SampleVoice(std::shared_ptr<const Wave> wave) : wave_(std::move(wave)) {
    if (wave_ && wave_->channels > 0) length_ = framesAtMixerRate(wave_->frames(), wave_->sampleRate);
}

float SampleVoice::sourceSample(std::uint64_t frame, std::size_t channel) const {
    const auto channels = static_cast<std::size_t>(wave_->channels);
    return wave_->samples[static_cast<std::size_t>(frame) * channels + std::min(channel, channels - 1)];
}

std::size_t SampleVoice::render(std::span<float> out) {
    const std::uint64_t start = position_.load();
    // Clamping start keeps the unsigned subtraction from wrapping.
    const std::uint64_t count = std::min<std::uint64_t>(out.size() / kChannels, length_ - std::min(start, length_));
    if (count == 0) return 0;
    const auto rate = static_cast<std::uint64_t>(wave_->sampleRate);
    // A nonzero count implies at least one source frame, so this cannot wrap.
    const std::uint64_t last = wave_->frames() - 1;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = (start + i) * rate;
        const std::uint64_t frame = at / kSampleRate;
        // At 24000 Hz, output frame 3 gives frame 1 and t 0.5.
        const float t = static_cast<float>(at % kSampleRate) / static_cast<float>(kSampleRate);
        const std::uint64_t next = std::min(frame + 1, last);
        for (std::size_t c = 0; c < kChannels; ++c) {
            const float a = sourceSample(frame, c);
            const float b = sourceSample(next, c);
            out[static_cast<std::size_t>(i) * kChannels + c] = a + (b - a) * t;
        }
    }
    position_.store(start + count);
    return static_cast<std::size_t>(count);
}

}  // namespace platform::audio
