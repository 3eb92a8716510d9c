// The audio output: SDL's disk driver captures exactly what the mixer gives,
// and without a usable driver the silent sink still pulls the mixer in real
// time, saying so once on standard error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sample_voice.h"

namespace {

using namespace platform::audio;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits up to ten seconds of real time for `condition`.
template <class Condition>
bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

std::shared_ptr<SampleVoice> constantVoice(float value, int frames) {
    auto wave = std::make_shared<Wave>();
    wave->sampleRate = kSampleRate;
    wave->channels = 1;
    wave->samples.assign(static_cast<std::size_t>(frames), value);
    return std::make_shared<SampleVoice>(wave);
}

TEST(AudioOutput, TheDiskDriverWritesWhatTheMixerPlays) {
    const fs::path file = fs::path(testing::TempDir()) / ("audio_output_" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Mixer mixer;
    auto voice = constantVoice(0.5f, 2000);
    mixer.add(voice);
    {
        AudioOutput output(mixer);
        ASSERT_TRUE(output.hasDevice());
        EXPECT_EQ(output.driver(), "disk");
        ASSERT_TRUE(eventually([&] { return !mixer.playing(voice.get()); }));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(fs::file_size(file)) / 2);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    fs::remove(file);
    // Whole periods of our format: the voice, then silence. SDL's audio
    // thread may write a period or more of silence while the device is still
    // paused between opening and starting it, so the voice starts at the
    // first period that is not silent.
    EXPECT_EQ(samples.size() % (2 * kPeriodFrames), 0u);
    const std::size_t start = static_cast<std::size_t>(
        std::find_if(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; }) - samples.begin());
    EXPECT_EQ(start % (2 * kPeriodFrames), 0u) << "the voice starts inside a period";
    ASSERT_GE(samples.size(), start + 2u * 2000);
    for (std::size_t i = start; i < samples.size(); ++i)
        ASSERT_EQ(samples[i], i < start + 2 * 2000 ? 16384 : 0) << "sample " << i;
}

TEST(AudioOutput, WithoutADeviceTheSilentSinkPullsTheMixer) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Mixer mixer;
    auto voice = constantVoice(0.5f, kSampleRate / 10);
    mixer.add(voice);
    testing::internal::CaptureStderr();
    {
        AudioOutput output(mixer);
        EXPECT_FALSE(output.hasDevice());
        EXPECT_EQ(output.driver(), "");
        EXPECT_TRUE(eventually([&] { return !mixer.playing(voice.get()); }));
    }
    const std::uint64_t mixed = mixer.framesMixed();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(mixer.framesMixed(), mixed) << "the sink went on after the output was destroyed";

    AudioOutput again(mixer);  // says nothing more
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "wirsk: Nie można otworzyć urządzenia dźwiękowego, więc program działa bez dźwięku. Sprawdź, czy "
              "głośniki lub słuchawki są podłączone i czy działa serwer dźwięku (PipeWire albo PulseAudio), a potem "
              "uruchom program ponownie.\n")
        << "once, in the user's words, not the library's";
}

// With nothing to play the output rests (the mixer is pulled no more), and a
// sound asked for afterwards plays all the same: on a device and on the sink.
TEST(AudioOutput, RestsWhileNothingPlaysAndGoesOnForTheNextSound) {
    const fs::path file = fs::path(testing::TempDir()) / ("audio_rest_" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    for (const char* driver : {"disk", "dummy", "no-such-driver"}) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        testing::internal::CaptureStderr();
        Mixer mixer;
        AudioOutput output(mixer);
        testing::internal::GetCapturedStderr();
        for (int sound = 0; sound < 2; ++sound) {
            auto voice = constantVoice(0.5f, 2000);
            mixer.add(voice);
            ASSERT_TRUE(eventually([&] { return !mixer.playing(voice.get()); })) << driver << ", sound " << sound;
            const bool rests = eventually([&] {
                const std::uint64_t before = mixer.framesMixed();
                std::this_thread::sleep_for(60ms);
                return mixer.framesMixed() == before;
            });
            EXPECT_TRUE(rests) << driver << ": the mixer is still pulled with nothing to play";
        }
    }
    fs::remove(file);
}

}  // namespace
