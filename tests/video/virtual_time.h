#pragma once
// The tests' stand-in for the headless backend: a mixer pulled along a
// virtual clock, the clock moving in step with the sound pulled.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/time.h"
#include "platform/video/media.h"

namespace video_test {

using platform::Duration;
using platform::Time;
namespace audio = platform::audio;

inline std::filesystem::path clip(const std::string& name) { return std::filesystem::path(WIRSK_VIDEO_CLIPS) / name; }

class VirtualTime {
public:
    Time now() const { return Time(static_cast<std::int64_t>(frames_ * 1'000'000 / audio::kSampleRate)); }
    std::function<Time()> clock() {
        return [this] { return now(); };
    }
    audio::Mixer& mixer() { return mixer_; }

    // Pulls `frames` frames from the mixer, a period at a time; returns what it made.
    std::vector<std::int16_t> pull(std::uint64_t frames) {
        std::vector<std::int16_t> out;
        out.reserve(frames * audio::kChannels);
        while (frames > 0) {
            const std::uint64_t n = std::min<std::uint64_t>(frames, audio::kPeriodFrames);
            period_.assign(n * audio::kChannels, 0);
            mixer_.mix(period_);
            out.insert(out.end(), period_.begin(), period_.end());
            frames_ += n;
            frames -= n;
        }
        return out;
    }
    std::vector<std::int16_t> advance(Duration d) { return pull(framesIn(d)); }
    std::vector<std::int16_t> advanceTo(Time t) { return t > now() ? advance(t - now()) : std::vector<std::int16_t>{}; }

    static std::uint64_t framesIn(Duration d) {
        return d.count() <= 0 ? 0 : (static_cast<std::uint64_t>(d.count()) * audio::kSampleRate + 999'999) / 1'000'000;
    }

    platform::video::Media open(const std::string& name) {
        return platform::video::Media(clip(name), mixer_, clock(), {.deterministic = true});
    }

private:
    audio::Mixer mixer_;
    std::uint64_t frames_ = 0;
    std::vector<std::int16_t> period_;
};

// The left channel's tone in Hz: upward zero crossings over the time from
// the first to the last (silence before and after does not count). A
// crossing counts once the signal has been well below zero since the last
// one, so that the noise of a lossy sound format around zero (ADPCM's)
// does not count as crossings of its own.
inline double toneFrequency(const std::vector<std::int16_t>& stereo) {
    constexpr int kBelow = -2000;
    std::size_t first = 0;
    std::size_t last = 0;
    int crossings = 0;
    bool armed = false;
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
        if (stereo[i] < kBelow) armed = true;
        if (armed && stereo[i] >= 0) {
            armed = false;
            if (crossings++ == 0) first = i / 2;
            last = i / 2;
        }
    }
    if (crossings < 2) return 0.0;
    return (crossings - 1) / (static_cast<double>(last - first) / audio::kSampleRate);
}

inline double rms(const std::vector<std::int16_t>& samples) {
    double sum = 0;
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
}

}  // namespace video_test
