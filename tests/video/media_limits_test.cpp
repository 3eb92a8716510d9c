// The engine's limits, whatever a file claims: pictures larger than the
// player shows are refused before they are decoded, and so is sound below a
// thousand hertz; the pictures queued ahead stay within their byte budget,
// and FFmpeg's complaints reach standard error once a kind per file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "platform/error.h"
#include "platform/video/ffmpeg/ffmpeg_log.h"
#include "platform/video/frame_queue.h"
#include "platform/video/media.h"
#include "platform/video/media_limits.h"
#include "virtual_time.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using platform::video::FrameQueue;
using platform::video::kMaxFramePixels;
using platform::video::Media;
using video_test::VirtualTime;

std::vector<char> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put32(std::vector<char>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// Sets the picture size of an AVI in its main header and in the picture
// stream's format (a bitmap header after "strf").
std::vector<char> withPictureSize(std::vector<char> avi, std::uint32_t width, std::uint32_t height) {
    const auto find = [&](const char* tag, std::size_t from) {
        return static_cast<std::size_t>(std::search(avi.begin() + static_cast<std::ptrdiff_t>(from), avi.end(), tag, tag + 4) - avi.begin());
    };
    const std::size_t avih = find("avih", 0);
    put32(avi, avih + 8 + 32, width);
    put32(avi, avih + 8 + 36, height);
    const std::size_t strf = find("strf", find("vids", 0));
    put32(avi, strf + 8 + 4, width);
    put32(avi, strf + 8 + 8, height);
    return avi;
}

TEST(MediaLimits, PicturesLargerThanTheLimitAreNeverDecoded) {
    const fs::path dir = fs::path(testing::TempDir()) / ("video_limits_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // 4000 x 4000 lies inside the side limit but holds more pixels than a 4K picture;
    // 2000 x 2000 is within both and is decoded.
    for (const auto& [width, height, decoded] : {std::tuple{4000u, 4000u, false}, std::tuple{2000u, 2000u, true}}) {
        // Codecs whose pictures take their size from the container (MPEG-4 reads its own).
        for (const char* clip : {"msvideo1_ima.avi", "msrle.avi"}) {
            SCOPED_TRACE(std::string(clip) + " claiming " + std::to_string(width) + " x " + std::to_string(height));
            const fs::path path = dir / clip;
            const std::vector<char> bytes = withPictureSize(readFile(video_test::clip(clip)), width, height);
            std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            VirtualTime t;
            std::optional<Media> opened;
            try {
                opened.emplace(path, t.mixer(), t.clock(), platform::video::MediaOptions{.deterministic = true});
            } catch (const platform::Error& e) {
                // A clip without sound has nothing left to play.
                EXPECT_FALSE(decoded) << e.what();
                EXPECT_EQ(std::string(e.what()), "Nie można otworzyć pliku „" + path.string() +
                                                     "”: plik nie zawiera obrazu ani dźwięku, które można odtworzyć.");
                continue;
            }
            Media& media = *opened;
            EXPECT_EQ(media.hasVideo(), decoded);
            media.play();
            for (int i = 0; i < 10; ++i) {
                t.advance(100ms);
                const platform::Image& picture = media.frame();
                EXPECT_LE(static_cast<std::int64_t>(picture.width()) * picture.height(), kMaxFramePixels);
            }
        }
    }
    fs::remove_all(dir);
}

// A wave's sampling rate set in its format chunk (and the byte rate with it).
std::vector<char> withSampleRate(std::vector<char> wave, std::uint32_t rate) {
    const std::size_t fmt = static_cast<std::size_t>(std::search(wave.begin(), wave.end(), "fmt ", "fmt " + 4) - wave.begin());
    const auto blockAlign = static_cast<std::uint32_t>(static_cast<std::uint8_t>(wave[fmt + 8 + 12]));
    put32(wave, fmt + 8 + 4, rate);
    put32(wave, fmt + 8 + 8, rate * blockAlign);
    return wave;
}

// A rate of a few hertz once made the engine convert the whole file up to the
// mixer's rate before the first sample played: seconds, and hundreds of
// megabytes. Our engine refuses it as damaged; FFmpeg's path, where a wave
// our reader refuses goes next, opens it and plays no sound.
TEST(MediaLimits, SoundBelowAThousandHertzIsNotConverted) {
    const fs::path dir = fs::path(testing::TempDir()) / ("video_rates_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const auto& [rate, ffmpeg, plays] : {std::tuple{1u, false, false}, std::tuple{999u, false, false},
                                              std::tuple{1000u, false, true}, std::tuple{1u, true, false}}) {
        SCOPED_TRACE(std::to_string(rate) + " Hz" + (ffmpeg ? ", FFmpeg allowed" : ""));
        const fs::path path = dir / ("pcm8_" + std::to_string(rate) + ".wav");
        const std::vector<char> bytes = withSampleRate(readFile(video_test::clip("pcm8.wav")), rate);
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        VirtualTime t;
        try {
            Media media(path, t.mixer(), t.clock(), platform::video::MediaOptions{.deterministic = true, .ffmpeg = ffmpeg});
            EXPECT_TRUE(plays || ffmpeg);
            media.play();
            t.advance(200ms);
            EXPECT_EQ(media.mode() == platform::video::Mode::playing, plays);
        } catch (const platform::Error& e) {
            EXPECT_FALSE(plays) << e.what();
            EXPECT_EQ(std::string(e.what()), "Nie można otworzyć pliku „" + path.string() +
                                                 "”: plik jest uszkodzony albo nie jest filmem AVI ani dźwiękiem WAVE.");
        }
    }
    fs::remove_all(dir);
}

TEST(MediaLimits, TheFrameQueueHoldsFewerPicturesWhenTheyAreLarge) {
    FrameQueue queue(6, 1000 * 4);  // room for six, and for 1000 pixels' worth
    const auto fill = [&](int side) {
        while (!queue.empty()) queue.pop();
        int n = 0;
        while (!queue.full()) queue.push({platform::Image(side, side), std::chrono::milliseconds(n++)});
        return n;
    };
    EXPECT_EQ(fill(10), 6) << "100-pixel pictures: the count limits";
    EXPECT_EQ(fill(15), 5) << "225-pixel pictures: the budget limits";
    EXPECT_EQ(fill(100), 2) << "pictures over the budget: two all the same";
    queue.dropLate(std::chrono::milliseconds(1));
    EXPECT_FALSE(queue.full()) << "dropping gives the budget back";
}

TEST(MediaLimits, FfmpegTellsEachKindOfErrorOncePerFile) {
    platform::video::ffmpeg_log::beginFile();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 100; ++i) av_log(nullptr, AV_LOG_ERROR, "damaged packet %d\n", i);
    for (int i = 0; i < 100; ++i) av_log(nullptr, AV_LOG_WARNING, "odd block size %d\n", i);
    av_log(nullptr, AV_LOG_ERROR, "another kind\n");
    platform::video::ffmpeg_log::beginFile();
    av_log(nullptr, AV_LOG_ERROR, "damaged packet %d\n", 7);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(told, "damaged packet 0\nanother kind\ndamaged packet 7\n");
}

}  // namespace
