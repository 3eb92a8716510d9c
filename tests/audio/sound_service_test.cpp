// The sound service as the course uses it: one sound at a time, a new request
// cutting the old one where it begins, the default alert for a name that
// cannot be played, and synchronous requests that wait for the end. The tests
// pull the mixer themselves, as a backend would.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/default_alert.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sound_service.h"
#include "platform/files/media_folder.h"
#include "wave_bytes.h"

namespace {

using namespace wave_bytes;
using namespace platform::audio;
namespace fs = std::filesystem;

constexpr int kFrames = 4800;  // each test sound lasts 0.1 s at 48000 Hz

// The 16-bit value the mixer outputs for a 16-bit source sample.
std::int16_t out(float sample) { return static_cast<std::int16_t>(std::lround(sample * 32767.0f)); }
std::int16_t out16(int value) { return out(static_cast<float>(value) / 32768.0f); }

class SoundServiceTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) / ("sound_service_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        platform::files::mount("C:\\Media\\", dir_);
        // a.wav rises from 1000, b.wav falls from -1000, one step a frame.
        writeRamp("a.wav", 1000, 1);
        writeRamp("b.wav", -1000, -1);
        // bad.wav: its fmt chunk claims 64 bytes and the file ends after 10.
        write("bad.wav", riff({chunk("fmt ", Bytes(10, 0), 64)}));
    }
    void TearDown() override { fs::remove_all(dir_); }

    void writeRamp(const std::string& name, int first, int step) {
        Bytes data;
        for (int i = 0; i < kFrames; ++i) put16(data, static_cast<unsigned>(first + step * i) & 0xffff);
        write(name, riff({chunk("fmt ", pcmFormat(1, 48000, 16)), chunk("data", data)}));
    }

    void write(const std::string& name, const Bytes& file) {
        std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }

    // Pulls `frames` frames and returns the left channel, checking that the
    // right one is the same.
    std::vector<std::int16_t> pull(int frames) {
        std::vector<std::int16_t> stereo(static_cast<std::size_t>(frames) * 2), left;
        mixer_.mix(stereo);
        for (std::size_t i = 0; i < stereo.size(); i += 2) {
            EXPECT_EQ(stereo[i], stereo[i + 1]);
            left.push_back(stereo[i]);
        }
        return left;
    }

    static std::vector<std::int16_t> ramp(int first, int step, int from, int count) {
        std::vector<std::int16_t> v;
        for (int i = from; i < from + count; ++i) v.push_back(out16(first + step * i));
        return v;
    }

    static std::vector<std::int16_t> alert(int from, int count) {
        const auto& samples = defaultAlert()->samples;
        std::vector<std::int16_t> v;
        for (int i = from; i < from + count; ++i) v.push_back(i < static_cast<int>(samples.size()) ? out(samples[i]) : 0);
        return v;
    }

    fs::path dir_;
    Mixer mixer_;
};

using namespace sound_flags;

TEST_F(SoundServiceTest, ANewRequestCutsTheOldSoundWhereItBegins) {
    SoundService service(mixer_);
    EXPECT_TRUE(service.playSound("c:\\Media\\a.wav", kAsync));
    EXPECT_EQ(pull(1000), ramp(1000, 1, 0, 1000));

    EXPECT_TRUE(service.playSound("c:\\Media\\b.wav", kAsync));
    EXPECT_EQ(service.status().name, "c:\\Media\\b.wav");
    // Within one pull: b from its first sample, nothing more of a.
    EXPECT_EQ(pull(1000), ramp(-1000, -1, 0, 1000));

    // The same sound again starts over.
    EXPECT_TRUE(service.playSound("c:\\Media\\b.wav", kAsync));
    EXPECT_EQ(pull(kFrames - 1), ramp(-1000, -1, 0, kFrames - 1));
    EXPECT_TRUE(service.status().playing);
    std::vector<std::int16_t> lastThenSilence(100, 0);
    lastThenSilence[0] = out16(-1000 - (kFrames - 1));
    EXPECT_EQ(pull(100), lastThenSilence);
    EXPECT_FALSE(service.status().playing);
    EXPECT_EQ(service.status().name, "c:\\Media\\b.wav");
}

TEST_F(SoundServiceTest, ASoundThatCannotBePlayedGivesTheDefaultAlert) {
    struct Case {
        const char* name;
        unsigned flags;
    };
    for (const Case& c : {Case{"c:\\Media\\missing.wav", kAsync}, Case{"c:\\Media\\bad.wav", kAsync},
                          Case{"D:\\Elsewhere\\a.wav", kAsync}, Case{"c:\\Media\\a.wav", kAsync | kAlias}}) {
        SCOPED_TRACE(c.name);
        SoundService service(mixer_);
        ASSERT_TRUE(service.playSound("c:\\Media\\b.wav", kAsync));
        pull(10);
        EXPECT_FALSE(service.playSound(c.name, c.flags));
        const SoundService::Status s = service.status();
        EXPECT_EQ(s.name, SoundService::kDefaultAlertName);
        EXPECT_TRUE(s.defaultAlert);
        EXPECT_TRUE(s.playing);
        const int length = static_cast<int>(defaultAlert()->frames());
        const std::vector<std::int16_t> heard = pull(length + 10);
        EXPECT_EQ(heard, alert(0, length + 10));
        EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 1000);  // it is audible
        EXPECT_FALSE(service.status().playing);
    }
}

// A file that is there but cannot be played gives the alert each time, and
// one line on standard error that says why: the form in words, or what lies
// in the file's place (opened never, so a FIFO does not block the request).
// A name with nothing there plays the alert without a word.
TEST_F(SoundServiceTest, WhyAFileCannotBePlayedIsToldOnceAFile) {
    write("gsm.wav", riff({chunk("fmt ", format(0x31, 1, 8000, 65, 0)), chunk("data", Bytes(65, 0))}));
    write("mp3.wav", riff({chunk("fmt ", format(0x55, 1, 8000, 1, 0)), chunk("data", Bytes(65, 0))}));
    ASSERT_EQ(::mkfifo((dir_ / "fifo.wav").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir_ / "zero.wav");
    SoundService service(mixer_);
    testing::internal::CaptureStderr();
    for (const char* name : {"c:\\Media\\gsm.wav", "c:\\Media\\GSM.WAV", "c:\\Media\\mp3.wav", "c:\\Media\\FIFO.WAV",
                             "c:\\Media\\zero.wav", "c:\\Media\\missing.wav", "c:\\Media\\gsm.wav", "c:\\Media\\fifo.wav"}) {
        EXPECT_FALSE(service.playSound(name, kAsync)) << name;
        EXPECT_TRUE(service.status().defaultAlert) << name;
    }
    const std::string told = testing::internal::GetCapturedStderr();
    const auto cannotPlay = [&](const char* file) { return "Nie można odtworzyć pliku „" + (dir_ / file).string() + "”"; };
    EXPECT_EQ(told, cannotPlay("gsm.wav") + ". Nieobsługiwany format dźwięku: GSM 6.10.\n" +
                    cannotPlay("mp3.wav") + ". Nieobsługiwany format dźwięku: MPEG Layer 3 (MP3).\n" +
                    cannotPlay("fifo.wav") + ": to nie zwykły plik, lecz kolejka FIFO.\n" +
                    cannotPlay("zero.wav") + ": to dowiązanie symboliczne do „/dev/zero”, a to nie zwykły plik, lecz urządzenie znakowe.\n");
}

TEST_F(SoundServiceTest, NoDefaultKeepsSilentAndStillEndsTheSoundPlaying) {
    SoundService service(mixer_);
    ASSERT_TRUE(service.playSound("c:\\Media\\a.wav", kAsync));
    pull(10);
    for (const char* name : {"c:\\Media\\missing.wav", "c:\\Media\\bad.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(service.playSound(name, kAsync | kNoDefault));
        EXPECT_FALSE(service.status().playing);
        EXPECT_EQ(pull(500), std::vector<std::int16_t>(500, 0));
    }
}

TEST_F(SoundServiceTest, FlagsForFileNames) {
    SoundService service(mixer_);
    EXPECT_TRUE(service.playSound("c:\\Media\\a.wav", kAsync | kFilename));
    EXPECT_EQ(pull(10), ramp(1000, 1, 0, 10));

    // No-stop refuses while a sound plays, and is served once it has ended.
    EXPECT_FALSE(service.playSound("c:\\Media\\b.wav", kAsync | kNoStop));
    EXPECT_EQ(pull(10), ramp(1000, 1, 10, 10));
    pull(kFrames);
    EXPECT_TRUE(service.playSound("c:\\Media\\b.wav", kAsync | kNoStop));
    EXPECT_EQ(pull(10), ramp(-1000, -1, 0, 10));

    // An empty name ends the sound playing.
    EXPECT_TRUE(service.playSound("", kAsync));
    EXPECT_EQ(service.status().name, "");
    EXPECT_FALSE(service.status().playing);
    EXPECT_EQ(pull(10), std::vector<std::int16_t>(10, 0));
}

TEST_F(SoundServiceTest, ASynchronousRequestReturnsWhenTheSoundHasEnded) {
    platform::Duration waitedFor{};
    SoundService service(mixer_, [&](platform::Duration length, const std::function<bool()>& ended) {
        waitedFor = length;
        std::vector<std::int16_t> period(kPeriodFrames * 2);
        while (!ended()) mixer_.mix(period);
    });
    EXPECT_TRUE(service.playSound("c:\\Media\\a.wav", kSync));
    EXPECT_EQ(waitedFor, std::chrono::milliseconds(100));
    EXPECT_FALSE(service.status().playing);
    EXPECT_GE(mixer_.framesMixed(), static_cast<std::uint64_t>(kFrames));
    EXPECT_LT(mixer_.framesMixed(), static_cast<std::uint64_t>(kFrames + kPeriodFrames));

    // The default alert is waited for too.
    EXPECT_FALSE(service.playSound("c:\\Media\\missing.wav", kSync));
    EXPECT_EQ(waitedFor, std::chrono::milliseconds(250));
    EXPECT_FALSE(service.status().playing);
}

TEST_F(SoundServiceTest, ASynchronousRequestThatNothingPlaysStillReturns) {
    // Without a hook the service waits in real time; with nobody pulling the
    // mixer it gives up a second after the sound's length.
    SoundService service(mixer_);
    EXPECT_TRUE(service.playSound("c:\\Media\\a.wav", kSync));
}

TEST_F(SoundServiceTest, RequestsWhileTheMixerIsPulledOnAnotherThread) {
    SoundService service(mixer_);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<std::int16_t> buffer(kPeriodFrames * 2);
        while (!done) mixer_.mix(buffer);
    });
    for (int i = 0; i < 200; ++i) {
        service.playSound(i % 3 == 0 ? "c:\\Media\\a.wav" : i % 3 == 1 ? "c:\\Media\\b.wav" : "c:\\Media\\missing.wav", kAsync);
        if (i % 50 == 0) service.stop();
    }
    done = true;
    device.join();
    EXPECT_EQ(service.status().name, "c:\\Media\\b.wav");  // the last request, i = 199
}

TEST_F(SoundServiceTest, TheServiceLeavesTheMixerWhenDestroyed) {
    {
        SoundService service(mixer_);
        service.playSound("c:\\Media\\a.wav", kAsync);
    }
    EXPECT_EQ(pull(10), std::vector<std::int16_t>(10, 0));
}

}  // namespace

namespace {

// A cue is read and decoded once: played again, it comes from what was
// decoded, until its file changes.
TEST_F(SoundServiceTest, ACueIsDecodedOnceUntilItsFileChanges) {
    SoundService service(mixer_);
    ASSERT_TRUE(service.playSound("c:\\Media\\a.wav", kAsync));
    EXPECT_EQ(pull(100), ramp(1000, 1, 0, 100));
    // Damaged on disk with its size and time kept: the decoded cue still plays.
    const auto modified = fs::last_write_time(dir_ / "a.wav");
    {
        std::fstream f(dir_ / "a.wav", std::ios::in | std::ios::out | std::ios::binary);
        f.write("JUNK", 4);
    }
    fs::last_write_time(dir_ / "a.wav", modified);
    ASSERT_TRUE(service.playSound("c:\\Media\\a.wav", kAsync));
    EXPECT_EQ(pull(100), ramp(1000, 1, 0, 100));
    // Replaced by another sound: the new file is read.
    fs::copy_file(dir_ / "b.wav", dir_ / "a.wav", fs::copy_options::overwrite_existing);
    fs::last_write_time(dir_ / "a.wav", modified + std::chrono::seconds(5));
    ASSERT_TRUE(service.playSound("c:\\Media\\a.wav", kAsync));
    EXPECT_EQ(pull(100), ramp(-1000, -1, 0, 100));
}

}  // namespace
