// The video path frame by frame, through the whole lesson screen: clips whose
// every frame carries its number in a bar of blocks along its top, read back
// from the composed desktop, and whose sound is a rising tone with a click at
// 2 s, where the picture flashes. One clip for each picture and sound format
// the player takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "lessons/uVideo.h"
#include "platform/audio/mixer.h"
#include "platform/video/media_opener.h"
#include "shell/Unit1.h"
#include "tests/lessons/lesson_course.h"

namespace lesson_tests {
namespace {

using toolkit::MediaMode;

constexpr platform::Point kStart{60, 30};   // START, under PAUZA while PAUZA is shown
constexpr platform::Point kRepeat{70, 75};  // POWTÓRZ

std::filesystem::path exactDir(const std::string& clip) { return std::filesystem::path(WIRSK_EXACT_CLIPS_DIR) / clip; }

int luminance(platform::Pixel p) {
    return (platform::redOf(p) * 299 + platform::greenOf(p) * 587 + platform::blueOf(p) * 114) / 1000;
}

// The frame number in the bar of the clip's picture lying at `at` in `image`,
// `size` its size; -1 when what lies there is no bar (a block neither black nor white).
int barNumber(const platform::Image& image, platform::Point at, platform::Point size) {
    int number = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const int x = at.x + (2 * bit + 1) * size.x / 16;
        const int y = at.y + size.y / 16;
        if (x >= image.width() || y >= image.height()) return -1;
        const int l = luminance(image.at(x, y));
        if (l > 190)
            number |= 1 << bit;
        else if (l > 60)
            return -1;
    }
    return number;
}

struct Clip {
    const char* name;
    int width;
    int height;
    int frames;
    bool sound;
};

std::ostream& operator<<(std::ostream& o, const Clip& c) { return o << c.name; }

const Clip kClips[] = {
    {"msvideo1_ima", 640, 480, 45, true},   // MS Video-1, IMA ADPCM mono 22050 Hz
    {"msvideo1_pcm16", 640, 480, 45, true}, // MS Video-1, 16-bit PCM stereo 44100 Hz
    {"cinepak_pcm8", 320, 240, 30, true},   // Cinepak, 8-bit PCM mono 11025 Hz
    {"msvideo1_msadpcm", 640, 480, 45, true}, // MS Video-1, MS ADPCM stereo 44100 Hz
    {"dib24_pcm16", 320, 240, 45, true},    // uncompressed 24-bit, 16-bit PCM mono 22050 Hz
    {"mpeg4_msadpcm", 640, 480, 45, true},  // MPEG-4 (FFmpeg's libraries), MS ADPCM stereo 44100 Hz
    {"msrle", 320, 240, 30, true},          // MS RLE, 8-bit PCM mono 22050 Hz
};

// A lesson on one clip, with every picture the display shows read for its number.
class FrameExact : public LessonCourse {
protected:
    void SetUp() override {}

    void open(const Clip& clip) {
        clip_ = clip;
        begin(exactDir(clip.name));
        s().backend().onPresent = [this](const platform::Image& desktop) {
            const int n = onDisplay(desktop);
            presentedAt_.push_back({n, s().now()});
            if (n >= 0 && (shown_.empty() || shown_.back() != n)) shown_.push_back(n);
            if (fVideo && flashes_.empty()) {
                const platform::Rect panel = fVideo->Panel1.desktopRect();
                if (luminance(desktop.at(panel.left + clip_.width / 2, panel.top + clip_.height * 3 / 4)) > 200)
                    flashes_.push_back(s().now());
            }
        };
        lessonStart_ = s().now();
        startLesson(1);
        ASSERT_NE(fVideo, nullptr);
    }

    int onDisplay(const platform::Image& desktop) const {
        if (!fVideo) return -1;
        const platform::Rect panel = fVideo->Panel1.desktopRect();
        return barNumber(desktop, {panel.left, panel.top}, {clip_.width, clip_.height});
    }
    int onDisplay() { return onDisplay(s().backend().screen()); }
    int inStill() const { return barNumber(fVideo->iObraz.picture().image(), {0, 0}, {clip_.width, clip_.height}); }

    // Every number from 0 to the last frame, each once and in order.
    std::vector<int> allFrames() const {
        std::vector<int> all;
        for (int i = 0; i < clip_.frames; ++i) all.push_back(i);
        return all;
    }

    // The sound the mixer gave since the lesson began, as samples of the left channel.
    std::vector<std::int16_t> soundSinceStart() const {
        const auto& audio = const_cast<FrameExact*>(this)->s().backend().audio();
        const std::size_t from = sampleAt(lessonStart_) * 2;
        std::vector<std::int16_t> left;
        for (std::size_t i = from; i + 1 < audio.size(); i += 2) left.push_back(audio[i]);
        return left;
    }
    static std::size_t sampleAt(platform::Time t) {
        return static_cast<std::size_t>(t.count() * platform::audio::kSampleRate / 1'000'000);
    }

    Clip clip_{};
    platform::Time lessonStart_{0};
    std::vector<int> shown_;
    struct Presented {
        int number;
        platform::Time at;
    };
    std::vector<Presented> presentedAt_;
    std::vector<platform::Time> flashes_;  // when the flash was first on display
};

// PAUZA holds exactly the frame on display; START goes on with the next one
// and the next sample; the end freezes the last frame.
TEST_F(FrameExact, PauseResumeAndEndAreExactToTheFrameAndTheSample) {
    // The sound of the same lesson played straight through, for comparison.
    open(kClips[0]);
    ASSERT_TRUE(playToEnd());
    const std::vector<std::int16_t> straight = soundSinceStart();
    shown_.clear();

    open(kClips[0]);
    s().run(1234ms);
    const int atPause = onDisplay();
    ASSERT_GT(atPause, 5);
    const std::size_t pausedAt = sampleAt(s().now() - lessonStart_);
    clickAt(kStart);  // PAUZA, over START
    ASSERT_EQ(fVideo->MP1.mode(), MediaMode::paused);
    EXPECT_EQ(inStill(), atPause) << "the still is the frame on display at the pause";
    EXPECT_EQ(onDisplay(), atPause);
    s().run(2s);
    EXPECT_EQ(onDisplay(), atPause) << "a paused lesson holds its frame";
    const std::size_t resumedAt = sampleAt(s().now() - lessonStart_);

    clickAt(kStart);  // START, PAUZA hidden
    ASSERT_EQ(fVideo->MP1.mode(), MediaMode::playing);
    ASSERT_TRUE(playToEnd());
    toNextTick(fVideo->Timer1);
    EXPECT_EQ(shown_, allFrames()) << "every frame shown once, in order, across the pause";
    EXPECT_EQ(inStill(), clip_.frames - 1) << "the end freezes the last frame";
    EXPECT_EQ(onDisplay(), clip_.frames - 1);

    // The sound with the paused stretch cut out is the sound played straight.
    std::vector<std::int16_t> resumed = soundSinceStart();
    ASSERT_GT(resumed.size(), resumedAt);
    EXPECT_TRUE(std::all_of(resumed.begin() + static_cast<std::ptrdiff_t>(pausedAt + 1),
                            resumed.begin() + static_cast<std::ptrdiff_t>(resumedAt), [](std::int16_t v) { return v == 0; }))
        << "a paused lesson is silent";
    resumed.erase(resumed.begin() + static_cast<std::ptrdiff_t>(pausedAt),
                  resumed.begin() + static_cast<std::ptrdiff_t>(resumedAt));
    const std::size_t length = sampleAt(platform::Time(2900ms));
    ASSERT_GE(resumed.size(), length);
    ASSERT_GE(straight.size(), length);
    std::size_t firstDifference = length;
    for (std::size_t i = 0; i < length; ++i)
        if (resumed[i] != straight[i]) {
            firstDifference = i;
            break;
        }
    EXPECT_EQ(firstDifference, length) << "the sound after START goes on at the sample where PAUZA held it";
}

TEST_F(FrameExact, RepeatStartsAgainAtFrameZero) {
    open(kClips[0]);
    s().run(1500ms);
    ASSERT_GT(onDisplay(), 10);
    shown_.clear();
    clickAt(kRepeat);
    ASSERT_NE(fVideo, nullptr);
    s().run(400ms);
    ASSERT_FALSE(shown_.empty());
    EXPECT_EQ(shown_.front(), 0) << "POWTÓRZ shows the lesson from its first frame";
    std::vector<int> expected = allFrames();
    expected.resize(shown_.size());
    EXPECT_EQ(shown_, expected);
}

class EveryFormat : public FrameExact, public ::testing::WithParamInterface<Clip> {};

// Each clip through the whole lesson: all its frames on display in order, its
// sound heard, its last frame frozen at the end, as the lesson does it.
TEST_P(EveryFormat, PlaysEveryFrameThroughTheLessonAndFreezesTheLast) {
    open(GetParam());
    ASSERT_TRUE(playToEnd());
    toNextTick(fVideo->Timer1);
    EXPECT_EQ(shown_, allFrames());
    EXPECT_EQ(inStill(), clip_.frames - 1);
    EXPECT_TRUE(fVideo->s1.visible());
    const std::vector<std::int16_t> sound = soundSinceStart();
    const auto loud = std::count_if(sound.begin(), sound.end(), [](std::int16_t v) { return std::abs(v) > 4000; });
    if (clip_.sound)
        EXPECT_GT(loud, static_cast<long>(sound.size() / 10)) << "the clip's tone is heard";
    else
        EXPECT_EQ(loud, 0);
}

// The flash at 2 s is on display within one frame of the click leaving the mixer.
TEST_P(EveryFormat, PictureAndSoundMeetWithinOneFrame) {
    if (!GetParam().sound) GTEST_SKIP() << "a clip without sound";
    open(GetParam());
    ASSERT_TRUE(playToEnd());
    // The click: the first sample loud beyond what the tone alone reaches.
    const std::vector<std::int16_t> sound = soundSinceStart();
    std::size_t click = 0;
    for (std::size_t i = 0; i < sound.size(); ++i)
        if (std::abs(sound[i]) > 16000) {
            click = i;
            break;
        }
    ASSERT_GT(click, 0u) << "the click is heard";
    const double clickAt = static_cast<double>(click) / platform::audio::kSampleRate;
    ASSERT_FALSE(flashes_.empty()) << "the flash is shown";
    const double flashAt = std::chrono::duration<double>(flashes_.front() - lessonStart_).count();
    const double frame = 1.0 / (clip_.frames / 3.0);
    EXPECT_NEAR(flashAt, clickAt, frame) << "flash at " << flashAt << " s, click at " << clickAt << " s";
}

// A lesson in a format only FFmpeg's libraries decode, while they are absent:
// the standard error report says which format it is and which packages play
// it, and the course goes on; with the libraries, the same lesson plays.
TEST_F(FrameExact, WithoutFfmpegAnMpeg4LessonIsReportedAndTheCourseGoesOn) {
    struct FfmpegAbsent {
        FfmpegAbsent() { platform::video::setFfmpegAllowed(false); }
        ~FfmpegAbsent() { platform::video::setFfmpegAllowed(true); }
    };
    begin(exactDir("mpeg4_msadpcm"));
    std::string report;
    s().app().onModalLeftOpen = [&](toolkit::Form& box) { report += testing_support::describeBox(box); };
    // As a press of a lesson's button starts it: in a handler, whose exception the report shows.
    const auto startInHandler = [&] {
        s().at(0ms, [&] { s().app().guard([] { Form1->StartLesson(1); }); });
        s().run();
    };
    {
        FfmpegAbsent absent;
        startInHandler();
    }
    EXPECT_EQ(report, "MessageBox \"Wirsk Excel - Demo\" Nie można otworzyć pliku „C:\\Program Files\\Wirsk\\Excel\\1.avi”: "
                      "plik jest zapisany w formacie MPEG-4 (DivX/Xvid), który program odtwarza za pomocą bibliotek "
                      "FFmpeg, a tych nie zainstalowano. Można je zainstalować poleceniem „sudo apt install libavcodec59 "
                      "libavformat59 libswscale6 libswresample4”. Na tym komputerze to „" +
                          (exactDir("mpeg4_msadpcm") / "1.avi").string() + "”.");
    EXPECT_FALSE(s().app().terminated());

    report.clear();
    startInHandler();
    EXPECT_EQ(report, "") << "with FFmpeg's libraries the lesson opens";
    EXPECT_TRUE(playToEnd()) << "and plays to its end";
}

INSTANTIATE_TEST_SUITE_P(Clips, EveryFormat, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lesson_tests
