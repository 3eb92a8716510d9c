// Captions on the lesson screens: off at start, N switches them on either
// lesson screen for the rest of the run, the caption of the moment follows
// the video (held while paused) and the tour's narration, and the still is
// the video frame without its caption.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "shell/Unit1.h"
#include "tests/lessons/lesson_course.h"

namespace lesson_tests {
namespace {

constexpr platform::Point kStart{60, 30};

std::filesystem::path exactDir() { return std::filesystem::path(WIRSK_EXACT_CLIPS_DIR) / "msvideo1_ima"; }

class Captions : public LessonCourse {
protected:
    void SetUp() override {
        // The frame-exact clip's folder, with captions of our own beside its video.
        // A folder of this test's own: the tests may run side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("captions-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        for (const char* f : {"1.avi", "klik.wav", "gong.wav"})
            std::filesystem::copy_file(exactDir() / f, dir_ / f);
        for (const char* f : {"3.wav", "2.bmp"}) std::filesystem::copy_file(clipsDir() / f, dir_ / f);
        write("1.srt",
              "1\r\n00:00:00,200 --> 00:00:01,000\r\nPierwsze zdanie\r\n\r\n"
              "2\r\n00:00:01,000 --> 00:00:02,500\r\nDrugie zdanie,\r\nw dwóch wierszach\r\n\r\n");
        write("3.srt", "1\n00:00:00,000 --> 00:00:01,234\nOto okno programu.\n\n2\n00:00:01,234 --> 00:01:00,000\nPasek menu.\n");
        begin(dir_);
    }
    void TearDown() override {
        end();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    void write(const char* name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    void pressN() {
        s().key('N', 0, 'n');
        s().run();
    }
    // The caption band's part of the panel, as the display shows it.
    platform::Image band() {
        const platform::Rect r = fVideo->Subtitles1.desktopRect();
        return presented(r);
    }

    std::filesystem::path dir_;
};

TEST_F(Captions, OffAtStartNSwitchesThemAndTheChoiceLastsForTheRun) {
    startLesson(1);
    s().run(500ms);
    EXPECT_FALSE(Form1->CaptionsShown);
    EXPECT_FALSE(fVideo->Subtitles1.visible());
    EXPECT_EQ(fVideo->Subtitles1.currentText(), "Pierwsze zdanie") << "followed even while hidden";
    const platform::Image without = band();

    pressN();
    EXPECT_TRUE(fVideo->Subtitles1.visible());
    EXPECT_NE(band(), without) << "the caption is drawn";
    pressN();
    EXPECT_FALSE(fVideo->Subtitles1.visible());
    EXPECT_EQ(band(), without) << "hidden again, the picture is as it was";

    pressN();
    // A new lesson, and the tour, start with the choice made.
    Form1->StartLesson(1);
    s().run(300ms);
    EXPECT_TRUE(fVideo->Subtitles1.visible());
    Form1->StartLesson(3);
    s().run(300ms);
    ASSERT_NE(fTrzecia, nullptr);
    EXPECT_TRUE(fTrzecia->Subtitles1.visible());
    EXPECT_EQ(fTrzecia->Subtitles1.currentText(), "Oto okno programu.");
    pressN();
    EXPECT_FALSE(fTrzecia->Subtitles1.visible()) << "N works on the tour as well";
    EXPECT_FALSE(Form1->CaptionsShown);
}

TEST_F(Captions, FollowTheVideoAndHoldWhilePaused) {
    startLesson(1);
    pressN();
    s().run(100ms);
    EXPECT_EQ(fVideo->Subtitles1.currentText(), "");
    s().run(300ms);
    EXPECT_EQ(fVideo->Subtitles1.currentText(), "Pierwsze zdanie");
    s().run(700ms);
    EXPECT_EQ(fVideo->Subtitles1.currentText(), "Drugie zdanie,\nw dwóch wierszach");
    clickAt(kStart);  // PAUZA
    ASSERT_EQ(fVideo->MP1.mode(), toolkit::MediaMode::paused);
    const platform::Image held = band();
    s().run(3s);
    EXPECT_EQ(fVideo->Subtitles1.currentText(), "Drugie zdanie,\nw dwóch wierszach") << "the pause holds the caption";
    EXPECT_EQ(band(), held);
    // The still holds the video frame only: the caption is drawn over it, not into it.
    const platform::Image& still = fVideo->iObraz.picture().image();
    const platform::Rect b = fVideo->Subtitles1.bounds();
    EXPECT_EQ(still.copy({0, b.top, 640, 480 - b.top}),
              fVideo->Panel1.displayFrame()->copy({0, b.top, 640, 480 - b.top}));
    clickAt(kStart);  // START
    s().run(1700ms);
    EXPECT_EQ(fVideo->Subtitles1.currentText(), "") << "after the last caption's end";
}

// Pictures that go straight from the player to the display show the same
// screens as pictures drawn into the desktop: whole screens, at moments when
// what lies over the video changes (the caption coming, changing and going,
// the still over the paused video, the end) and while the focus ring moves.
TEST_F(Captions, TheScreensAreTheSameWhetherThePicturesGoStraightOrNot) {
    const auto run = [&](bool straight, std::size_t& straightParts) {
        begin(dir_);
        s().backend().setTakesPicturesStraight(straight);
        std::vector<std::pair<std::string, platform::Image>> screens;
        const auto note = [&](const char* what) {
            s().run();
            screens.emplace_back(what, s().backend().screen());
            straightParts += s().app().desktop().straightPictures().size();
        };
        startLesson(1);
        s().run(150ms);
        note("playing");
        pressN();
        s().run(250ms);
        note("the first caption");
        s().run(700ms);
        note("the second caption, of two lines");
        for (int tab = 0; tab < 3; ++tab) {
            s().key(0x09);
            s().run(70ms);
            note("the ring moved");
        }
        clickAt(kStart);  // PAUZA
        note("paused: the still");
        s().run(500ms);
        clickAt(kStart);  // START
        s().run(200ms);
        note("playing again");
        pressN();
        note("the captions off");
        s().run(400ms);
        note("a later picture");
        EXPECT_TRUE(playToEnd());
        note("the end");
        toNextTick(fVideo->Timer1);
        note("a tick after the end");
        return screens;
    };
    std::size_t straightParts = 0, drawnParts = 0;
    const auto straight = run(true, straightParts);
    const auto drawn = run(false, drawnParts);
    ASSERT_EQ(straight.size(), drawn.size());
    for (std::size_t i = 0; i < straight.size(); ++i)
        EXPECT_TRUE(straight[i].second == drawn[i].second) << straight[i].first;
    EXPECT_GT(straightParts, 0u);
    EXPECT_EQ(drawnParts, 0u);
}

TEST_F(Captions, TheTourCaptionGoesWhenACueReplacesTheNarration) {
    pressN();  // on the main screen: no lesson screen takes it
    EXPECT_FALSE(Form1->CaptionsShown);
    Form1->StartLesson(3);
    const platform::Time narrationStart = s().now();
    pressN();
    s().run(200ms);
    EXPECT_EQ(fTrzecia->Subtitles1.currentText(), "Oto okno programu.");
    // The next caption is shown at its own time, neither at the screen's next
    // timer tick nor at the sound's next period: the display changes then.
    std::optional<platform::Duration> shownAt;
    s().backend().onPresent = [&](const platform::Image&) {
        if (!shownAt && fTrzecia->Subtitles1.currentText() == "Pasek menu.") shownAt = s().now() - narrationStart;
    };
    s().run(narrationStart + 1400ms - s().now());
    s().backend().onPresent = nullptr;
    EXPECT_EQ(shownAt, platform::Duration(1234ms));
    clickAt({224, 564});  // the dot of the sheet tabs, under the caption band: its click ends the narration
    s().run(300ms);
    EXPECT_EQ(fTrzecia->Subtitles1.currentText(), "");
    EXPECT_TRUE(fTrzecia->iO9.visible()) << "the dot under the caption band still takes clicks";
}

TEST_F(Captions, ADamagedFileKeepsWhatItCanAndTheLessonPlaysOn) {
    write("1.srt", std::string("\x00\x7F\x01garbage\n\n", 12) +
                       "00:00:00,200 --> 00:00:05,000\ncałe\n\n99:99:99 --> x\nzłe\n");
    testing::internal::CaptureStderr();
    startLesson(1);
    pressN();
    s().run(1s);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fVideo->MP1.mode(), toolkit::MediaMode::playing);
    EXPECT_EQ(fVideo->Subtitles1.currentText(), "całe");
    EXPECT_EQ(report, "Napisy „1.srt”: pominięto 3 błędne wiersze (pierwszy w wierszu 1).\n");
}

TEST_F(Captions, ALessonWithoutItsFileShowsNone) {
    std::filesystem::remove(dir_ / "1.srt");
    startLesson(1);
    pressN();
    s().run(1500ms);
    EXPECT_FALSE(fVideo->Subtitles1.hasCaptions());
    EXPECT_EQ(fVideo->Subtitles1.currentText(), "");
}

}  // namespace
}  // namespace lesson_tests
