// How long a sound cue takes from the request to its first sample leaving the
// mixer, on the real audio output: the way a press goes, with the output at
// rest between the cues as it is between a user's clicks. Prints the
// latencies in milliseconds, one a line.
//
//   cue_latency [CUES] [GAP_MS]
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"

namespace {

using Clock = std::chrono::steady_clock;

// A short click that notes when the mixer first takes a sample of it.
class TimedCue final : public platform::audio::Voice {
public:
    std::size_t render(std::span<float> out) override {
        if (!started_.load()) {
            first_ = Clock::now();
            started_ = true;
        }
        const std::size_t frames = std::min(out.size() / 2, left_);
        for (std::size_t i = 0; i < frames * 2; ++i) out[i] = 0.25f;
        left_ -= frames;
        return frames;
    }
    bool started() const { return started_.load(); }
    Clock::time_point first() const { return first_; }

private:
    std::atomic<bool> started_{false};
    Clock::time_point first_{};
    std::size_t left_ = 2400;  // 50 ms
};

}  // namespace

int main(int argc, char** argv) {
    const int cues = argc > 1 ? std::atoi(argv[1]) : 20;
    const int gapMs = argc > 2 ? std::atoi(argv[2]) : 1500;
    platform::audio::Mixer mixer;
    platform::audio::AudioOutput output(mixer);
    std::fprintf(stderr, "cue_latency: driver %s\n", output.hasDevice() ? output.driver().c_str() : "(none)");
    for (int i = 0; i < cues; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        auto cue = std::make_shared<TimedCue>();
        const auto asked = Clock::now();
        mixer.add(cue);
        while (!cue->started() && Clock::now() - asked < std::chrono::seconds(2))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (!cue->started()) {
            std::fprintf(stderr, "cue_latency: the cue was never mixed\n");
            return 1;
        }
        std::printf("%.3f\n", std::chrono::duration<double, std::milli>(cue->first() - asked).count());
        std::fflush(stdout);
    }
    return 0;
}
