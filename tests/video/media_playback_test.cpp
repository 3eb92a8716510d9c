// Playback on the virtual clock: modes, pausing and resuming, the end, the
// timing of the pictures and the blocking wait, on the two-second clip whose
// picture n has red 12 n.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <thread>

#include "avi_builder.h"
#include "platform/video/media.h"
#include "virtual_time.h"

namespace {

using namespace std::chrono_literals;
using platform::video::Media;
using platform::video::Mode;
using platform::Duration;
using platform::Time;
using video_test::VirtualTime;

// The number of the picture shown, read from its red level.
int pictureNumber(Media& media) {
    const platform::Image& image = media.frame();
    if (image.empty()) return -1;
    return static_cast<int>(std::lround(platform::redOf(image.at(80, 60)) / 12.0));
}

TEST(MediaPlayback, ModesThroughOpenPlayPauseResumeStopAndEnd) {
    VirtualTime t;
    Media media = t.open("count_2s.avi");
    EXPECT_TRUE(media.hasVideo());
    EXPECT_TRUE(media.hasAudio());
    EXPECT_EQ(media.mode(), Mode::open);
    t.advance(300ms);
    EXPECT_EQ(media.position(), 0us) << "nothing plays before play";

    media.play();
    EXPECT_EQ(media.mode(), Mode::playing);
    t.advance(500ms);
    EXPECT_EQ(media.mode(), Mode::playing);

    media.pause();
    EXPECT_EQ(media.mode(), Mode::paused);
    media.pause();
    EXPECT_EQ(media.mode(), Mode::paused) << "a second pause keeps the player paused";
    media.play();
    EXPECT_EQ(media.mode(), Mode::playing);

    media.stop();
    EXPECT_EQ(media.mode(), Mode::stopped);
    const Duration stoppedAt = media.position();
    t.advance(400ms);
    EXPECT_EQ(media.position(), stoppedAt) << "stop keeps the position";
    media.pause();
    EXPECT_EQ(media.mode(), Mode::stopped) << "pause does not leave stopped";

    media.play();
    EXPECT_EQ(media.mode(), Mode::playing);
    Time limit = t.now() + 3s;
    while (media.mode() == Mode::playing && t.now() < limit) t.advance(50ms);
    EXPECT_EQ(media.mode(), Mode::stopped);
    EXPECT_GE(media.position(), media.length() - 100ms);
    EXPECT_LE(media.position(), media.length() + 100ms);
}

TEST(MediaPlayback, ResumeContinuesFromThePausedPicture) {
    VirtualTime t;
    Media media = t.open("count_2s.avi");
    EXPECT_EQ(pictureNumber(media), 0) << "the first picture shows before play";
    media.play();
    t.advance(750ms);
    EXPECT_EQ(pictureNumber(media), 7);
    media.pause();
    const Duration pausedAt = media.position();
    const auto version = media.frameVersion();
    t.advance(1s);
    EXPECT_EQ(media.position(), pausedAt);
    EXPECT_EQ(media.frameVersion(), version);
    EXPECT_EQ(pictureNumber(media), 7);

    media.play();
    t.advance(100ms);
    EXPECT_GE(media.position(), pausedAt + 100ms);
    EXPECT_LT(media.position(), pausedAt + 115ms);
    EXPECT_EQ(pictureNumber(media), 8);
}

// The sound after a pause goes on exactly where it stopped: the output with
// the paused stretch cut out is the output of a run without a pause.
TEST(MediaPlayback, SoundResumesAtTheSampleWhereItPaused) {
    constexpr std::uint64_t kBefore = 20 * 512;
    constexpr std::uint64_t kAfter = 30 * 512;
    std::vector<std::int16_t> straight;
    {
        VirtualTime t;
        Media media = t.open("pcm16_stereo.wav");
        media.play();
        straight = t.pull(kBefore + kAfter);
    }
    VirtualTime t;
    Media media = t.open("pcm16_stereo.wav");
    media.play();
    std::vector<std::int16_t> resumed = t.pull(kBefore);
    media.pause();
    const std::vector<std::int16_t> paused = t.pull(10 * 512);
    EXPECT_EQ(video_test::rms(paused), 0.0) << "a paused player is silent";
    media.play();
    const std::vector<std::int16_t> rest = t.pull(kAfter);
    resumed.insert(resumed.end(), rest.begin(), rest.end());
    EXPECT_GT(video_test::rms(straight), 0.2);
    EXPECT_EQ(resumed, straight);
}

TEST(MediaPlayback, LastPictureStaysAfterTheEndAndPlayStartsAgain) {
    VirtualTime t;
    Media media = t.open("count_2s.avi");
    media.play();
    t.advance(2500ms);
    EXPECT_EQ(media.mode(), Mode::stopped);
    EXPECT_EQ(pictureNumber(media), 19);
    const auto version = media.frameVersion();
    const Duration endedAt = media.position();
    t.advance(1s);
    EXPECT_EQ(media.frameVersion(), version);
    EXPECT_EQ(pictureNumber(media), 19);
    EXPECT_EQ(media.position(), endedAt);

    media.play();
    EXPECT_EQ(media.mode(), Mode::playing);
    EXPECT_EQ(pictureNumber(media), 0) << "play after the end starts from the beginning";
    t.advance(350ms);
    EXPECT_EQ(pictureNumber(media), 3);
    EXPECT_LT(media.position(), 400ms);
}

// Stepping exactly to each deadline shows every picture once, in order, and
// the deadline after the last picture is the end.
TEST(MediaPlayback, DeadlinesStepThroughEveryPicture) {
    VirtualTime t;
    Media media = t.open("count_2s.avi");
    media.play();
    std::vector<int> seen{pictureNumber(media)};
    int steps = 0;
    while (media.mode() == Mode::playing && steps++ < 100) {
        const std::optional<Time> deadline = media.nextDeadline();
        ASSERT_TRUE(deadline.has_value());
        ASSERT_GT(*deadline, t.now());
        t.advanceTo(*deadline);
        if (seen.back() != pictureNumber(media)) seen.push_back(pictureNumber(media));
    }
    EXPECT_EQ(media.mode(), Mode::stopped);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(i);
    EXPECT_EQ(seen, expected);
    EXPECT_LT(steps, 30) << "one step per picture and a few for the end";
    media.pause();
    EXPECT_FALSE(media.nextDeadline().has_value());
}

// Pictures that fall due while no one looks are skipped: the next look shows
// the picture due then, not the ones missed.
TEST(MediaPlayback, LatePicturesAreDropped) {
    VirtualTime t;
    Media media = t.open("count_2s.avi");
    media.play();
    const auto first = media.frameVersion();
    t.advance(1250ms);
    EXPECT_EQ(pictureNumber(media), 12);
    EXPECT_EQ(media.frameVersion(), first + 1) << "the missed pictures were not shown one by one";
}

TEST(MediaPlayback, WaitBlocksUntilTheSoundHasPlayedToItsEnd) {
    VirtualTime t;
    Media media = t.open("ms_adpcm.wav");
    ASSERT_FALSE(media.hasVideo());
    media.play();
    std::vector<std::int16_t> heard;
    const bool ended = media.waitUntilEnd([&](Time until) {
        const auto more = t.advanceTo(until);
        heard.insert(heard.end(), more.begin(), more.end());
        return true;
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(media.mode(), Mode::stopped);
    EXPECT_NEAR(std::chrono::duration<double>(media.position()).count(), 1.0, 0.06);
    EXPECT_LE(t.now() - media.position(), 20ms) << "the wait ends with the sound";
    EXPECT_NEAR(video_test::toneFrequency(heard), 440.0, 15.0);
}

TEST(MediaPlayback, WaitReturnsWhenNothingPullsTheSound) {
    VirtualTime t;
    Time now{0};
    // A sleep that lets the clock run but never pulls the mixer: the sound cannot advance.
    platform::video::Media stalled(video_test::clip("ms_adpcm.wav"), t.mixer(), [&] { return now; },
                                   {.deterministic = true});
    stalled.play();
    EXPECT_FALSE(stalled.waitUntilEnd([&](Time until) {
        now = until;
        return true;
    }));
    EXPECT_EQ(stalled.mode(), Mode::playing);
    EXPECT_LT(now, 5s);
}

TEST(MediaPlayback, MediaWithoutSoundFollowTheClock) {
    VirtualTime t;
    Time now{0};
    Media media(video_test::clip("msrle.avi"), t.mixer(), [&] { return now; }, {.deterministic = true});
    ASSERT_FALSE(media.hasAudio());
    media.play();
    now = 450ms;  // the third picture (at 5 per second) is due
    EXPECT_EQ(platform::redOf(media.frame().at(120, 30)), 255);
    media.pause();
    now = 2s;
    EXPECT_EQ(media.position(), 450ms);
    EXPECT_EQ(media.mode(), Mode::paused);
    media.play();
    now = 2s + 549ms;
    EXPECT_EQ(media.mode(), Mode::playing);
    now = 2s + 550ms;
    EXPECT_EQ(media.mode(), Mode::stopped);
    EXPECT_EQ(media.position(), 1s);
    EXPECT_EQ(media.frame().at(120, 30), platform::colors::yellow) << "the last picture, with its changed palette";
}

// Empty picture chunks repeat the picture before: it stays on display, and
// the media lasts to the end of the last frame.
TEST(MediaPlayback, EmptyFramesKeepThePictureBeforeAndCountForTheLength) {
    using namespace video_test;
    const Bytes red = [] {
        Bytes b;
        for (int i = 0; i < 8; ++i) b.insert(b.end(), {0, 0, 255});  // blue, green, red
        return b;
    }();
    const StreamSpec video{"vids", 1, 10, 4, bitmapFormat(4, 2, 24)};
    const Bytes file = riff("AVI ", headerList({video}) + list("movi", chunk("00db", red) + chunk("00db", {}) +
                                                                      chunk("00db", {}) + chunk("00db", {})));
    const std::filesystem::path path =
        std::filesystem::path(testing::TempDir()) / ("empty_frames_" + std::to_string(::getpid()) + ".avi");
    writeFile(path, file);
    VirtualTime t;
    Time now{0};
    Media media(path, t.mixer(), [&] { return now; }, {.deterministic = true, .ffmpeg = false});
    media.play();
    now = 350ms;
    EXPECT_EQ(media.mode(), Mode::playing) << "four frames at 10 a second last 400 ms";
    EXPECT_EQ(media.frame().at(3, 1), platform::colors::red);
    now = 400ms;
    EXPECT_EQ(media.mode(), Mode::stopped);
    EXPECT_EQ(media.frame().at(3, 1), platform::colors::red);
    std::filesystem::remove(path);
}

// A frame rate that makes a picture last for ages (or for nothing) is
// damaged: the main header's time a frame counts instead, else 15 a second.
TEST(MediaPlayback, ADamagedFrameRateGivesWayToTheMainHeadersOrTheUsualOne) {
    using namespace video_test;
    struct Case {
        std::uint32_t scale, rate, mainMicroseconds;
        platform::Duration length;  // of three frames
    };
    for (const Case c : {Case{4'000'000'000u, 1, 100'000, 300ms}, Case{1, 4'000'000'000u, 100'000, 300ms},
                         Case{0, 0, 50'000, 150ms}, Case{4'000'000'000u, 1, 0, 200'001us}, Case{1, 10, 0, 300ms}}) {
        SCOPED_TRACE(std::to_string(c.scale) + "/" + std::to_string(c.rate) + ", " + std::to_string(c.mainMicroseconds));
        Bytes hdrl = headerList({StreamSpec{"vids", c.scale, c.rate, 3, bitmapFormat(4, 2, 24)}});
        // The main header's time a frame: its first field.
        for (int i = 0; i < 4; ++i) hdrl[20 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.mainMicroseconds >> (8 * i));
        Bytes frames;
        for (int i = 0; i < 3; ++i) frames = frames + chunk("00db", filled(24, static_cast<std::uint8_t>(80 * i)));
        const std::filesystem::path path =
            std::filesystem::path(testing::TempDir()) / ("damaged_rate_" + std::to_string(::getpid()) + ".avi");
        writeFile(path, riff("AVI ", hdrl + list("movi", frames)));
        VirtualTime t;
        Time now{0};
        Media media(path, t.mixer(), [&] { return now; }, {.deterministic = true, .ffmpeg = false});
        media.play();
        now = Time(c.length - 1us);
        EXPECT_EQ(media.mode(), Mode::playing);
        now = Time(c.length);
        EXPECT_EQ(media.mode(), Mode::stopped);
        std::filesystem::remove(path);
    }
}

TEST(MediaPlayback, ClosingTakesTheSoundOutOfTheMixer) {
    VirtualTime t;
    {
        Media media = t.open("pcm16_stereo.wav");
        media.play();
        EXPECT_GT(video_test::rms(t.advance(100ms)), 0.2);
    }
    EXPECT_EQ(video_test::rms(t.advance(100ms)), 0.0);
}

// On the real backend nothing waits for the decoder: the mixer is pulled in
// real time and the clip still plays through to its end.
TEST(MediaPlayback, RealTimePlaybackRunsToTheEnd) {
    platform::audio::Mixer mixer;
    const auto start = std::chrono::steady_clock::now();
    const auto clock = [start] {
        return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now() - start);
    };
    Media media(video_test::clip("count_2s.avi"), mixer, clock);
    media.play();
    std::vector<std::int16_t> period(platform::audio::kPeriodFrames * 2);
    Time pulled{0};
    while (media.mode() == Mode::playing && clock() < 20s) {
        // Pull as much as the clock says has passed, as an audio device would.
        while (pulled < clock()) {
            mixer.mix(period);
            pulled += Duration(platform::audio::kPeriodFrames * 1'000'000LL / platform::audio::kSampleRate);
        }
        (void)media.frame();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(media.mode(), Mode::stopped);
    EXPECT_EQ(pictureNumber(media), 19);
}

}  // namespace
