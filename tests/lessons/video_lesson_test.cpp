// The video lesson screen on the headless backend, with the short test clips:
// its states (playing, paused, ended) and every transition between them, the
// watch timer's ticks, the blinking frame, the still and the lesson controls.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "media/MediaFolder.h"
#include "shell/Unit1.h"
#include "tests/lessons/lesson_course.h"
#include "tests/lessons/stub_programs.h"

namespace lesson_tests {
namespace {

using toolkit::MediaMode;

// Points on the labels of the screen's left strip (screen coordinates on the
// 800 x 600 desktop, where the screen lies at 0, 0).
constexpr platform::Point kStart{60, 30};      // START, under the PAUZA picture while it is shown
constexpr platform::Point kRepeat{70, 75};     // POWTÓRZ
constexpr platform::Point kNext{70, 115};      // NASTĘPNY, inside the frame's rectangle
constexpr platform::Point kNextBelowFrame{70, 138};  // NASTĘPNY, below the frame
constexpr platform::Point kPrevious{70, 160};  // POPRZEDNI
constexpr platform::Point kMenu{70, 200};      // MENU
constexpr platform::Point kExcel{70, 240};     // EXCEL
// A point on the frame's pen (its top edge).
constexpr platform::Point kFramePen{69, 95};

const std::string kClick = kClickSound;
const std::string kGong = kGongSound;

class VideoLesson : public LessonCourse {
protected:
    // The panel's top-left 640 x 480 as the display shows it.
    platform::Image displayedPanel() {
        const platform::Rect panel = fVideo->Panel1.desktopRect();
        return presented({panel.left, panel.top, 640, 480});
    }
    // Whether the display shows the background's START label where the PAUZA picture lies.
    bool startLabelShown() {
        const platform::Rect pause = fVideo->iPauza.desktopRect();
        return presented(pause) == fVideo->iTlo.picture().image().copy(fVideo->iPauza.bounds());
    }
    platform::Image playerFrame() {
        const platform::Image* frame = fVideo->Panel1.displayFrame();
        return frame ? shownFrame(*frame) : platform::Image();
    }
    const platform::Image* still() { return &fVideo->iObraz.picture().image(); }
    // Until the first tick after the end of the video.
    void toEndedState() {
        ASSERT_TRUE(playToEnd());
        toNextTick(fVideo->Timer1);
        ASSERT_TRUE(fVideo->s1.visible());
    }
    void expectPaused(platform::Pixel colour) {
        EXPECT_EQ(fVideo->MP1.mode(), MediaMode::paused);
        EXPECT_FALSE(fVideo->iPauza.visible());
        EXPECT_TRUE(startLabelShown());
        EXPECT_TRUE(fVideo->iObraz.visible());
        EXPECT_TRUE(fVideo->frameFrozen());
        EXPECT_EQ(fVideo->iObraz.picture().image(), playerFrame());
        EXPECT_EQ(displayedPanel(), fVideo->iObraz.picture().image());
        EXPECT_TRUE(allNear(fVideo->iObraz.picture().image(), colour));
    }
    void expectPlaying() {
        EXPECT_EQ(fVideo->MP1.mode(), MediaMode::playing);
        EXPECT_TRUE(fVideo->iPauza.visible());
        EXPECT_FALSE(startLabelShown());
        EXPECT_FALSE(fVideo->iObraz.visible());
        EXPECT_FALSE(fVideo->frameFrozen());
        EXPECT_FALSE(fVideo->s1.visible());
    }
};

TEST_F(VideoLesson, OpensPlayingWithPauseShownAndNoFrameOrStill) {
    startLesson(1);
    ASSERT_NE(fVideo, nullptr);
    EXPECT_TRUE(fVideo->visible());
    EXPECT_EQ(fVideo->width(), 800);
    EXPECT_EQ(fVideo->height(), 600);
    EXPECT_EQ(fVideo->MP1.fileName(), std::string(kMediaFolder) + "1.avi");
    EXPECT_FALSE(fVideo->iTemat.visible());
    EXPECT_EQ(s().app().cursor(), toolkit::Cursor::defaultCursor);
    expectPlaying();
    // The video is on show in the panel, below the title band's row.
    s().run(300ms);
    EXPECT_TRUE(allNear(displayedPanel(), 0xFFC02020));
}

TEST_F(VideoLesson, PauseFreezesTheFrameOfTheMomentAndTheTimerWaits) {
    startLesson(1);
    s().run(1500ms);
    silence();
    clickAt(kStart);  // the PAUZA picture lies over START and takes the press
    EXPECT_EQ(lastSound(), kClick);
    expectPaused(kMiddleColour1);

    // A paused lesson waits for as long as it takes: no frame, no new still.
    const platform::Image* held = still();
    s().run(5s);
    EXPECT_EQ(fVideo->MP1.mode(), MediaMode::paused);
    EXPECT_FALSE(fVideo->s1.visible());
    EXPECT_EQ(still(), held);
    EXPECT_TRUE(fVideo->iObraz.visible());
}

TEST_F(VideoLesson, StartResumesFromThePausedPlaceAndALaterEndFreezesAgain) {
    startLesson(1);
    s().run(1500ms);
    clickAt(kStart);
    ASSERT_EQ(fVideo->MP1.mode(), MediaMode::paused);

    silence();
    clickAt(kStart);  // PAUZA is hidden now: START takes the press
    EXPECT_EQ(lastSound(), kClick);
    expectPlaying();
    // It plays on from the pause, not from the beginning (the first second is red).
    s().run(50ms);
    EXPECT_TRUE(allNear(playerFrame(), kMiddleColour1));

    toEndedState();
    EXPECT_TRUE(allNear(fVideo->iObraz.picture().image(), kLastColour1));
}

TEST_F(VideoLesson, EndOfVideoHidesPauseFreezesTheLastFrameAndBlinksTheFrame) {
    startLesson(1);
    ASSERT_TRUE(playToEnd());
    // Between the end and the next tick nothing has changed yet, and PAUZA is inert.
    ASSERT_TRUE(fVideo->iPauza.visible());
    ASSERT_FALSE(fVideo->s1.visible());
    Form1->Interacted = false;
    silence();
    clickAt(kStart);
    EXPECT_FALSE(Form1->Interacted);
    EXPECT_EQ(lastSound(), "");
    EXPECT_TRUE(fVideo->iPauza.visible());
    EXPECT_FALSE(fVideo->iObraz.visible());

    const platform::Image lastFrame = playerFrame();
    toNextTick(fVideo->Timer1);
    EXPECT_FALSE(fVideo->iPauza.visible());
    EXPECT_TRUE(startLabelShown());
    EXPECT_TRUE(fVideo->s1.visible());
    EXPECT_TRUE(fVideo->iObraz.visible());
    EXPECT_EQ(fVideo->iObraz.picture().image(), lastFrame);
    EXPECT_EQ(displayedPanel(), lastFrame);
    EXPECT_TRUE(allNear(lastFrame, kLastColour1));

    // From then on the frame alternates every tick; the still is never captured again.
    const platform::Image* held = still();
    const platform::Pixel ground = fVideo->iTlo.picture().image().at(kFramePen.x, kFramePen.y);
    for (int tick = 0; tick < 6; ++tick) {
        const bool shown = fVideo->s1.visible();
        EXPECT_EQ(presented({kFramePen.x, kFramePen.y, 1, 1}).at(0, 0), shown ? (ground & 0xFF0000FFu) : ground)
            << "tick " << tick;
        toNextTick(fVideo->Timer1);
        EXPECT_NE(fVideo->s1.visible(), shown) << "tick " << tick;
        EXPECT_EQ(still(), held);
        EXPECT_TRUE(fVideo->iObraz.visible());
        EXPECT_EQ(fVideo->MP1.mode(), MediaMode::stopped);
    }
}

TEST_F(VideoLesson, AfterTheEndStartAndPauseAreInert) {
    startLesson(1);
    toEndedState();
    const platform::Image* held = still();
    Form1->Interacted = false;
    silence();
    clickAt(kStart);
    EXPECT_FALSE(Form1->Interacted);
    EXPECT_EQ(lastSound(), "");
    EXPECT_EQ(fVideo->MP1.mode(), MediaMode::stopped);
    EXPECT_FALSE(fVideo->iPauza.visible());
    EXPECT_EQ(still(), held);
}

TEST_F(VideoLesson, ExcelWhilePlayingPausesFreezesAndStartsTheProgramByItsName) {
    StubPrograms programs;
    programs.add("EXCEL.EXE");
    programs.add("Excel.EXE");
    startLesson(1);
    s().run(1500ms);
    silence();
    clickAt(kExcel);
    EXPECT_EQ(lastSound(), kClick);
    expectPaused(kMiddleColour1);
    EXPECT_EQ(programs.waitForRun("EXCEL.EXE"), "\n");  // no arguments
    EXPECT_FALSE(programs.ran("Excel.EXE"));

    // START resumes afterwards.
    clickAt(kStart);
    expectPlaying();
}

TEST_F(VideoLesson, ExcelActsOnTheReleaseOfAnyButton) {
    StubPrograms programs;
    programs.add("EXCEL.EXE");
    startLesson(1);
    s().run(500ms);
    clickAt(kExcel, platform::MouseButton::right);
    EXPECT_EQ(fVideo->MP1.mode(), MediaMode::paused);
    EXPECT_TRUE(programs.waitForRun("EXCEL.EXE").has_value());
}

TEST_F(VideoLesson, ExcelWhilePausedAsksAgainAndCapturesTheStillAgain) {
    StubPrograms programs;
    programs.add("EXCEL.EXE");
    startLesson(1);
    s().run(1500ms);
    clickAt(kStart);
    const platform::Image* first = still();

    silence();
    clickAt(kExcel);
    EXPECT_EQ(lastSound(), kClick);
    EXPECT_NE(still(), first);  // a fresh capture
    // Our player stays paused on a second pause request, so START resumes as usual.
    expectPaused(kMiddleColour1);
    EXPECT_TRUE(programs.waitForRun("EXCEL.EXE").has_value());
    clickAt(kStart);
    expectPlaying();
}

TEST_F(VideoLesson, ExcelAfterTheEndStartsTheProgramWithoutCueAndKeepsTheStill) {
    StubPrograms programs;
    programs.add("EXCEL.EXE");
    startLesson(1);
    toEndedState();
    const platform::Image* held = still();
    Form1->Interacted = false;
    silence();
    clickAt(kExcel);
    EXPECT_FALSE(Form1->Interacted);
    EXPECT_EQ(lastSound(), "");
    EXPECT_EQ(still(), held);
    EXPECT_TRUE(fVideo->iObraz.visible());
    EXPECT_EQ(fVideo->MP1.mode(), MediaMode::stopped);
    EXPECT_TRUE(programs.waitForRun("EXCEL.EXE").has_value());
}

// The lesson controls, from a playing lesson: the cue, the lesson that is then
// current, and which screen then holds it.
struct Move {
    const char* name;
    int lesson;                 // the lesson opened first
    int recordedLesson;         // CurrentLesson as it stands when the control is used
    platform::Point at;
    bool cue;                   // whether a cue sounds
    const char* sound;          // the sound then last asked for ("" for none)
    int lessonAfter;
    enum Screen { sameVideo, newVideo, tour } screen;
    friend void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }
};

class VideoLessonMoves : public VideoLesson, public ::testing::WithParamInterface<Move> {};

TEST_P(VideoLessonMoves, ControlActsOnTheLessonNumberOnly) {
    const Move& m = GetParam();
    startLesson(m.lesson);
    Form1->CurrentLesson = m.recordedLesson;
    s().run(700ms);
    TfVideo* before = fVideo;
    Form1->Interacted = false;
    silence();
    clickAt(m.at);
    EXPECT_EQ(lastSound(), m.sound);
    EXPECT_EQ(Form1->Interacted, m.cue);
    EXPECT_EQ(Form1->CurrentLesson, m.lessonAfter);
    switch (m.screen) {
        case Move::sameVideo:
            EXPECT_EQ(fVideo, before);
            EXPECT_EQ(fVideo->MP1.mode(), MediaMode::playing);
            break;
        case Move::newVideo:
            ASSERT_NE(fVideo, nullptr);
            EXPECT_NE(fVideo, before);
            EXPECT_FALSE(s().app().owns(before));  // the old screen is gone
            EXPECT_EQ(fVideo->MP1.fileName(), std::string(kMediaFolder) + std::to_string(m.lessonAfter) + ".avi");
            expectPlaying();
            EXPECT_EQ(fVideo->iTemat.visible(), m.lessonAfter == 2);
            break;
        case Move::tour:
            EXPECT_EQ(fVideo, nullptr);
            EXPECT_FALSE(s().app().owns(before));
            ASSERT_NE(fTrzecia, nullptr);
            EXPECT_TRUE(fTrzecia->visible());
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, VideoLessonMoves,
    ::testing::Values(Move{"PreviousOnLesson1DoesNothing", 1, 1, kPrevious, false, "", 1, Move::sameVideo},
                      Move{"PreviousOnLesson2OpensLesson1", 2, 2, kPrevious, true, kClickSound, 1, Move::newVideo},
                      Move{"NextOnLesson1OpensLesson2", 1, 1, kNext, true, kClickSound, 2, Move::newVideo},
                      Move{"NextBelowTheFrameOpensLesson2", 1, 1, kNextBelowFrame, true, kClickSound, 2, Move::newVideo},
                      // The tour's narration follows the click at once.
                      Move{"NextOnLesson2OpensTheTour", 2, 2, kNext, true, kTourNarration, 3, Move::tour},
                      Move{"NextWithLesson3RecordedDoesNothing", 2, 3, kNext, false, "", 3, Move::sameVideo},
                      Move{"PreviousWithNoLessonRecordedDoesNothing", 1, 0, kPrevious, false, "", 0, Move::sameVideo},
                      Move{"RepeatOpensTheSameLessonAgain", 2, 2, kRepeat, true, kClickSound, 2, Move::newVideo}),
    [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

TEST_F(VideoLesson, RepeatAfterTheEndStartsTheVideoFromItsBeginning) {
    startLesson(1);
    toEndedState();
    clickAt(kRepeat);
    expectPlaying();
    s().run(300ms);
    EXPECT_TRUE(allNear(playerFrame(), 0xFFC02020));
}

TEST_F(VideoLesson, TheBlinkingFrameGivesTheGongAndTheLabelUnderItTheClick) {
    startLesson(1);
    toEndedState();
    TfVideo* ended = fVideo;
    silence();
    clickAt(kNext);  // on the frame, shown
    EXPECT_EQ(lastSound(), kGong);
    EXPECT_EQ(Form1->CurrentLesson, 2);
    EXPECT_NE(fVideo, ended);

    // The same place while the frame is hidden is the NASTĘPNY label.
    Form1->StartLesson(1);
    s().run();
    toEndedState();
    toNextTick(fVideo->Timer1);
    ASSERT_FALSE(fVideo->s1.visible());
    silence();
    clickAt(kNext);
    EXPECT_EQ(lastSound(), kClick);
    EXPECT_EQ(Form1->CurrentLesson, 2);
}

TEST_F(VideoLesson, MenuClicksOnPressAndLeavesForTheMainScreenOnRelease) {
    startLesson(1);
    s().run(500ms);
    TfVideo* lesson = fVideo;
    silence();
    pressAt(kMenu);
    EXPECT_EQ(lastSound(), kClick);
    EXPECT_EQ(fVideo, lesson);
    releaseAt(kMenu);
    EXPECT_EQ(fVideo, nullptr);
    EXPECT_FALSE(s().app().owns(lesson));
    EXPECT_EQ(Form1->CurrentLesson, 1);
    EXPECT_EQ(s().app().desktop().topmostShown(), static_cast<platform::desktop::Window*>(Form1));
}

TEST_F(VideoLesson, ControlsActInThePausedAndTheEndedStateAlike) {
    startLesson(2);
    s().run(500ms);
    clickAt(kStart);
    ASSERT_EQ(fVideo->MP1.mode(), MediaMode::paused);
    clickAt(kPrevious);
    EXPECT_EQ(Form1->CurrentLesson, 1);
    expectPlaying();

    toEndedState();
    clickAt(kNextBelowFrame);
    EXPECT_EQ(Form1->CurrentLesson, 2);
    expectPlaying();
}

// A lesson started from the chapter screen lies over it and over the main
// screen; the still is the panel's frame all the same.
TEST_F(VideoLesson, StillIsThePanelsFrameWithTheChapterScreenBeneath) {
    Form1->ShowSectionScreen(7);
    s().run();
    startLesson(1);
    toEndedState();
    EXPECT_TRUE(allNear(fVideo->iObraz.picture().image(), kLastColour1));
    EXPECT_EQ(displayedPanel(), fVideo->iObraz.picture().image());
}

// On a desktop larger than 800 x 600 the screen lies centred, and the still is
// still the frame that was on display in the panel.
TEST_F(VideoLesson, StillIsThePanelsFrameWhereverTheScreenLies) {
    begin(clipsDir(), 1024, 768);
    startLesson(1);
    ASSERT_EQ(fVideo->left(), 112);
    ASSERT_EQ(fVideo->top(), 84);
    s().run(1500ms);
    clickAt({112 + kStart.x, 84 + kStart.y});
    expectPaused(kMiddleColour1);
    clickAt({112 + kStart.x, 84 + kStart.y});
    toEndedState();
    EXPECT_TRUE(allNear(fVideo->iObraz.picture().image(), kLastColour1));
    EXPECT_EQ(displayedPanel(), fVideo->iObraz.picture().image());
}

}  // namespace
}  // namespace lesson_tests
