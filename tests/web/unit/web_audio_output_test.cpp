// The audio output in a page without an audio device (node has none): a
// timer of the page pulls the mixer in real time, so that voices advance and
// a wait for a sound ends.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <atomic>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"

namespace {

// A voice that counts the frames taken from it.
class CountingVoice final : public platform::audio::Voice {
public:
    std::size_t render(std::span<float> out) override {
        frames += out.size() / 2;
        for (float& s : out) s = 0.25f;
        return out.size() / 2;
    }
    std::uint64_t frames = 0;
};

TEST(WebAudioOutput, WithoutADeviceTheMixerIsPulledInRealTimeEvenAfterABusyStretch) {
    platform::audio::Mixer mixer;
    auto voice = std::make_shared<CountingVoice>();
    mixer.add(voice);
    platform::audio::AudioOutput output(mixer);
    ASSERT_FALSE(output.hasDevice());
    const double start = emscripten_get_now();
    emscripten_sleep(200);
    // A busy stretch of the page, in which no timer runs, is made up for at once.
    while (emscripten_get_now() - start < 500) {
    }
    emscripten_sleep(40);
    const double elapsed = emscripten_get_now() - start;
    // What is due by then, less a period or two of the timer's lateness.
    const auto due = static_cast<std::uint64_t>(elapsed * platform::audio::kSampleRate / 1000);
    EXPECT_LE(voice->frames, due);
    EXPECT_GE(voice->frames + 4 * platform::audio::kPeriodFrames + platform::audio::kSampleRate / 10, due);
    EXPECT_GT(voice->frames, 0u);
}

TEST(WebAudioOutput, StopsPullingOnceGone) {
    platform::audio::Mixer mixer;
    auto voice = std::make_shared<CountingVoice>();
    mixer.add(voice);
    {
        platform::audio::AudioOutput output(mixer);
        emscripten_sleep(100);
    }
    const std::uint64_t pulled = voice->frames;
    emscripten_sleep(200);
    EXPECT_EQ(voice->frames, pulled);
}

}  // namespace
