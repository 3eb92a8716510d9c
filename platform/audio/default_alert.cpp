/*
 * Computes a decaying two-sine chime sample by sample on the first request and shares that one
 * read-only wave with later callers.
 */
#include "platform/audio/default_alert.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/mixer.h"

namespace platform::audio {
namespace {

Wave synthesize() {
    constexpr double kSeconds = 0.25;
    constexpr double kAttack = 0.004;  // a soft start, so the alert does not click
    constexpr double kLow = 880.0;
    constexpr double kHigh = 1318.5;  // a fifth above
    constexpr double kPeak = 0.35;

    Wave wave;
    wave.sampleRate = kSampleRate;
    wave.channels = 1;
    wave.encoding = WaveEncoding::Pcm16;
    const auto frames = static_cast<std::size_t>(kSeconds * kSampleRate);
    wave.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The rise takes 192 frames at 48000 Hz. The exponential alone would still be near 0.03 at
        // the end, so the last factor brings it to almost zero.
        const double envelope = std::min(1.0, t / kAttack) * std::exp(-t * 14.0) * (1.0 - t / kSeconds);
        // The weights add up to 1, so no sample goes past kPeak.
        const double tone = 0.6 * std::sin(2 * std::numbers::pi * kLow * t) + 0.4 * std::sin(2 * std::numbers::pi * kHigh * t);
        wave.samples[i] = static_cast<float>(kPeak * envelope * tone);
    }
    return wave;
}

}  // namespace

std::shared_ptr<const Wave> defaultAlert() {
    // Concurrent first calls wait for one initialization.
    static const std::shared_ptr<const Wave> alert = std::make_shared<const Wave>(synthesize());
    return alert;
}

}  // namespace platform::audio
