// The playback's steps run on the owner's calls: every picture and every
// sample of a clip comes out, in order and unchanged, as the source's steps
// give them when run straight through, whether the owner calls at every
// picture or as seldom as its next change allows; the owner is called back in
// time to keep the sound decoded ahead; and the mixer may be pulled on a
// thread of its own (the audio device's) while the owner decodes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/video/media_opener.h"
#include "platform/video/pipeline.h"
#include "tests/video/avi_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace video_test;
using namespace std::chrono_literals;
using platform::Duration;
using platform::Image;
namespace video = platform::video;
namespace audio = platform::audio;

constexpr int kFrames = 40;          // at 10 a second: four seconds
constexpr int kSoundRate = 8000;     // mono, 16 bits
constexpr int kSoundChunk = 8000;    // a second of sound a chunk: more than the ring's half second

// Frame n is one colour, its red n * 5; the sound a tone. Without pictures,
// the sound alone, as a narration or the farewell plays.
Bytes clip(bool withPictures) {
    const StreamSpec pictures{"vids", 1, 10, kFrames, bitmapFormat(4, 2, 24)};
    const StreamSpec sound{"auds", 1, kSoundRate, kFrames * kSoundRate / 10, pcmFormat(1, kSoundRate, 16)};
    Bytes body;
    int sample = 0;
    for (int n = 0; n < kFrames; ++n) {
        if (n % 10 == 0) {
            Bytes pcm;
            for (int i = 0; i < kSoundChunk; ++i, ++sample)
                put16(pcm, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(sample * 0.05))));
            body = body + chunk(withPictures ? "01wb" : "00wb", pcm);
        }
        if (!withPictures) continue;
        Bytes pixels;
        for (int p = 0; p < 8; ++p) pixels = pixels + Bytes{10, 20, static_cast<std::uint8_t>(n * 5)};
        body = body + chunk("00db", pixels);
    }
    if (!withPictures) return riff("AVI ", headerList({sound}) + list("movi", body));
    return riff("AVI ", headerList({pictures, sound}) + list("movi", body));
}

// How the owner calls: at every `every`-th period, or (every = 0) once its
// next change has come, `late` after it as a busy main loop may be.
struct Owner {
    int every;
    Duration late;
};

class PipelineSteps : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        path_ = fs::path(testing::TempDir()) / ("pipeline_steps_" + std::to_string(::getpid()) + ".avi");
        writeFile(path_, clip(GetParam()));
    }
    void TearDown() override { fs::remove(path_); }

    // The steps run straight through: the pictures' reds and the samples.
    void reference(std::vector<int>& reds, std::vector<float>& samples) {
        std::atomic<bool> interrupt{false};
        video::MediaSource source = video::openMediaSource(path_, interrupt, false);
        class Sink final : public video::PictureSink {
        public:
            explicit Sink(std::vector<int>& reds) : reds_(reds) {}
            Image take() override { return {}; }
            void giveBack(Image) override {}
            bool give(Image image, Duration, Duration) override {
                reds_.push_back(platform::redOf(image.at(0, 0)));
                return true;
            }
            void holdUntil(Duration) override {}

        private:
            std::vector<int>& reds_;
        } sink(reds);
        const auto take = [&](std::span<const float> piece) {
            samples.insert(samples.end(), piece.begin(), piece.end());
            return true;
        };
        while (std::optional<video::Packet> p = source.reader->next()) {
            if (p->isSound())
                source.sound->decode(*p, take);
            else if (source.pictures)
                source.pictures->decode(*p, sink);
        }
        source.sound->flush(take);
        if (source.pictures) source.pictures->flush(sink);
    }

    // Plays the clip to its end, the mixer pulled a period at a time as the
    // audio device does, the owner calling as `owner` says.
    void play(Owner owner, std::vector<int>& reds, std::vector<std::int16_t>& heard) {
        audio::Mixer mixer;
        video::Pipeline pipeline(path_, mixer, false, false);
        pipeline.run();
        Image shown;
        // The time, which the periods keep, and when the owner's wake-up is due.
        Duration now{0}, nextCall{0};
        const Duration periodLength = audio::kPeriodFrames * Duration(1s) / audio::kSampleRate;
        std::vector<std::int16_t> period(static_cast<std::size_t>(audio::kPeriodFrames) * 2);
        bool ended = false;
        for (int i = 0; i < 2000 && !ended; ++i) {
            const Duration position = pipeline.soundPosition();
            if (owner.every ? i % owner.every == 0 : now >= nextCall) {
                if (pipeline.takeDuePicture(shown) && GetParam()) reds.push_back(platform::redOf(shown.at(0, 0)));
                ended = pipeline.ended();
                const std::optional<Duration> next = pipeline.nextChange();
                ASSERT_TRUE(next.has_value());
                // As the media player sets its wake-up: the wait until the change.
                nextCall = now + std::max(*next - position, Duration(0)) + owner.late;
                // Decoding goes on while the sound has not all come: the owner
                // is back while half of the ring's half second is left.
                if (heard.size() < 2u * kFrames * audio::kSampleRate / 10 - audio::kSampleRate) {
                    EXPECT_LE(*next - position, 250ms) << "at " << position.count();
                }
            }
            mixer.mix(period);
            heard.insert(heard.end(), period.begin(), period.end());
            now += periodLength;
        }
        ASSERT_TRUE(ended);
    }

    // The reference's samples as the mixer turns them out.
    static std::vector<std::int16_t> mixed(const std::vector<float>& samples) {
        struct Replay final : audio::Voice {
            std::vector<float> samples;
            std::size_t at = 0;
            std::size_t render(std::span<float> out) override {
                const std::size_t n = std::min(out.size(), samples.size() - at);
                std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), n, out.begin());
                at += n;
                return n / 2;
            }
        };
        auto replay = std::make_shared<Replay>();
        replay->samples = samples;
        audio::Mixer mixer;
        mixer.add(replay);
        std::vector<std::int16_t> out(samples.size());
        mixer.mix(out);
        return out;
    }

    fs::path path_;
};

TEST_P(PipelineSteps, EveryPictureAndSampleComesOutInOrderHoweverOftenTheOwnerCalls) {
    std::vector<int> referenceReds;
    std::vector<float> referenceSamples;
    reference(referenceReds, referenceSamples);
    ASSERT_EQ(referenceReds.size(), GetParam() ? static_cast<std::size_t>(kFrames) : 0u);
    const std::vector<std::int16_t> expected = mixed(referenceSamples);

    for (const Owner owner : {Owner{1, 0ms}, Owner{4, 0ms}, Owner{0, 0ms}, Owner{0, 60ms}}) {
        SCOPED_TRACE("the owner called every " + std::to_string(owner.every) + " periods (0: at its next change, " +
                     std::to_string(owner.late.count()) + " us late)");
        std::vector<int> reds;
        std::vector<std::int16_t> heard;
        play(owner, reds, heard);
        if (GetParam()) {
            // A late owner may find a picture overtaken; those shown come in order, the last one included.
            ASSERT_FALSE(reds.empty());
            EXPECT_TRUE(std::is_sorted(reds.begin(), reds.end()));
            EXPECT_EQ(reds.back(), referenceReds.back());
            if (owner.late == 0ms) {
                EXPECT_EQ(reds, referenceReds);
            }
        }
        // The sound whole and unbroken: no gap where the ring ran dry, no sample lost.
        ASSERT_GE(heard.size(), expected.size());
        heard.resize(expected.size());
        EXPECT_EQ(heard, expected);
    }
}

TEST_P(PipelineSteps, APausedPlaybackHoldsItsPositionAndGoesOnWhereItStood) {
    audio::Mixer mixer;
    video::Pipeline pipeline(path_, mixer, false, false);
    std::vector<std::int16_t> period(static_cast<std::size_t>(audio::kPeriodFrames) * 2);
    pipeline.run();
    for (int i = 0; i < 40; ++i) {
        pipeline.nextChange();
        mixer.mix(period);
    }
    const Duration stood = pipeline.soundPosition();
    EXPECT_GT(stood, 300ms);
    pipeline.hold();
    for (int i = 0; i < 40; ++i) {
        pipeline.nextChange();
        mixer.mix(period);
    }
    EXPECT_EQ(pipeline.soundPosition(), stood);
    pipeline.run();
    mixer.mix(period);
    EXPECT_GT(pipeline.soundPosition(), stood);
}

#if !defined(__EMSCRIPTEN__)
// On the desktop the audio device's thread pulls the mixer while the owner
// decodes on its own, neither waiting for the other: the pictures still come
// in order to the last, and what is heard is the clip's sound, with silence
// where the owner fell behind (this device pulls ten times as fast as a real
// one), never a sample lost, repeated or out of place.
TEST_P(PipelineSteps, TheMixerMayBePulledOnAThreadOfItsOwnWhileTheOwnerDecodes) {
    std::vector<int> referenceReds;
    std::vector<float> referenceSamples;
    reference(referenceReds, referenceSamples);
    std::vector<std::int16_t> expected = mixed(referenceSamples);

    audio::Mixer mixer;
    video::Pipeline pipeline(path_, mixer, false, false);
    pipeline.run();
    std::atomic<bool> done{false};
    std::vector<std::int16_t> heard;
    std::thread device([&] {
        std::vector<std::int16_t> period(static_cast<std::size_t>(audio::kPeriodFrames) * 2);
        while (!done) {
            mixer.mix(period);
            heard.insert(heard.end(), period.begin(), period.end());
            std::this_thread::sleep_for(1ms);
        }
    });
    Image shown;
    std::vector<int> reds;
    const auto limit = std::chrono::steady_clock::now() + 30s;
    while (!pipeline.ended() && std::chrono::steady_clock::now() < limit) {
        if (pipeline.takeDuePicture(shown) && GetParam()) reds.push_back(platform::redOf(shown.at(0, 0)));
        pipeline.nextChange();
        std::this_thread::sleep_for(200us);
    }
    done = true;
    device.join();
    ASSERT_TRUE(pipeline.ended());
    if (GetParam()) {
        ASSERT_FALSE(reds.empty());
        EXPECT_TRUE(std::is_sorted(reds.begin(), reds.end()));
        EXPECT_EQ(reds.back(), referenceReds.back());
    }
    // Silence taken out of both, the rest is the same sound.
    const auto audible = [](std::vector<std::int16_t>& v) { std::erase(v, std::int16_t{0}); };
    audible(heard);
    audible(expected);
    EXPECT_EQ(heard, expected);
}
#endif

INSTANTIATE_TEST_SUITE_P(PicturesAndSound, PipelineSteps, testing::Values(true));
INSTANTIATE_TEST_SUITE_P(SoundAlone, PipelineSteps, testing::Values(false));

}  // namespace
