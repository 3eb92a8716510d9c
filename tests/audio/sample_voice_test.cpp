// Playing a decoded wave at the mixer's rate: exact at 48000 Hz, linear
// interpolation at other rates, mono on both channels, and the voice ends
// after the sound's length.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/sample_voice.h"

namespace {

using platform::audio::framesAtMixerRate;
using platform::audio::SampleVoice;
using platform::audio::Wave;

std::shared_ptr<const Wave> wave(int rate, int channels, std::vector<float> samples) {
    auto w = std::make_shared<Wave>();
    w->sampleRate = rate;
    w->channels = channels;
    w->samples = std::move(samples);
    return w;
}

std::vector<float> renderAll(SampleVoice& voice, std::size_t framesPerCall) {
    std::vector<float> all, buffer(framesPerCall * 2);
    for (;;) {
        const std::size_t n = voice.render(buffer);
        all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n * 2));
        if (n < framesPerCall) return all;
    }
}

TEST(SampleVoice, StereoAtTheMixerRatePlaysUnchanged) {
    SampleVoice voice(wave(48000, 2, {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f}));
    EXPECT_EQ(voice.length(), 3u);
    EXPECT_EQ(renderAll(voice, 2), (std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f}));
    EXPECT_TRUE(voice.finished());
    std::vector<float> more(8);
    EXPECT_EQ(voice.render(more), 0u);
}

TEST(SampleVoice, MonoAtHalfTheRateIsInterpolatedOnBothChannels) {
    SampleVoice voice(wave(24000, 1, {0.0f, 0.5f, -0.5f}));
    EXPECT_EQ(voice.length(), 6u);
    // Between two source samples lies their midpoint; after the last one the
    // last sample holds.
    EXPECT_EQ(renderAll(voice, 4),
              (std::vector<float>{0.0f, 0.0f, 0.25f, 0.25f, 0.5f, 0.5f, 0.0f, 0.0f, -0.5f, -0.5f, -0.5f, -0.5f}));
}

TEST(SampleVoice, LengthKeepsThePlayingTime) {
    EXPECT_EQ(framesAtMixerRate(44100, 44100), 48000u);
    EXPECT_EQ(framesAtMixerRate(11025, 11025), 48000u);
    EXPECT_EQ(framesAtMixerRate(1, 8000), 6u);
    EXPECT_EQ(framesAtMixerRate(0, 22050), 0u);
    // An odd rate: frames start at n * 7 / 48000 source frames, all before the end.
    EXPECT_EQ(framesAtMixerRate(7, 7), 48000u);
    SampleVoice odd(wave(44100, 1, std::vector<float>(441, 0.25f)));
    EXPECT_EQ(odd.length(), 480u);
    const std::vector<float> all = renderAll(odd, 100);
    EXPECT_EQ(all.size(), 960u);
    for (float s : all) ASSERT_EQ(s, 0.25f);
}

TEST(SampleVoice, AnEmptyWaveEndsAtOnce) {
    SampleVoice voice(wave(22050, 2, {}));
    std::vector<float> buffer(16);
    EXPECT_EQ(voice.render(buffer), 0u);
    EXPECT_TRUE(voice.finished());
}

}  // namespace
