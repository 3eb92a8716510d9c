// The screen-tour lesson on the headless backend: the narration on show, the
// nine dots and their callouts (at most one shown), the lesson controls, WRÓĆ
// and the timer in presentation mode.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "media/MediaFolder.h"
#include "screens/uS1L1.h"
#include "shell/Unit1.h"
#include "tests/lessons/lesson_course.h"
#include "tests/lessons/stub_programs.h"

namespace lesson_tests {
namespace {

// Each point lies inside one control and is given in desktop coordinates, the form that clickAt,
// pressAt and releaseAt are handed.
constexpr platform::Point kStart{60, 30};
constexpr platform::Point kRepeat{70, 70};
constexpr platform::Point kNext{70, 110};
constexpr platform::Point kPrevious{70, 160};
constexpr platform::Point kMenu{70, 195};
constexpr platform::Point kExcel{70, 240};
constexpr platform::Point kBack{70, 280};

// The dots, by the hotspot on each, and the callout each shows.
struct Dot {
    const char* hotspot;
    platform::Point at;
    const char* overlay;
};
// The names are compared exactly, case included: the first is what tests pass to dot(), the last
// must equal the callout's own name(). So "i3" and "I4", or "iO6" and "IO1", must keep their
// differing spelling.
const std::vector<Dot> kDots = {
    {"I6", {218, 258}, "iO6"}, {"I1", {164, 140}, "IO1"}, {"I2", {164, 160}, "IO2"},
    {"i3", {164, 192}, "IO3"}, {"I4", {168, 224}, "IO4"}, {"I8", {190, 240}, "iO8"},
    {"I5", {168, 260}, "iO5"}, {"I9", {224, 564}, "iO9"}, {"I7", {168, 580}, "iO7"},
};
// Looks a dot up by its hotspot name. An unknown name throws, so a misspelt hotspot fails the test
// instead of clicking at some other place.
const Dot& dot(std::string_view hotspot) {
    for (const Dot& d : kDots)
        if (d.hotspot == hotspot) return d;
    throw std::logic_error("no such dot");
}

const std::string kClick = kClickSound;
const std::string kNarration = "c:\\Program Files\\Wirsk\\Excel\\3.wav";

class ScreenTour : public LessonCourse {
protected:
    // Reads the global fTrzecia on each call, so after a restart it reports on the new tour. A
    // tour must be open, as the pointer is not checked.
    std::vector<std::string> shownOverlays() const {
        std::vector<std::string> shown;
        for (const toolkit::Image* o : {&fTrzecia->iO9, &fTrzecia->iO7, &fTrzecia->iO6, &fTrzecia->iO5, &fTrzecia->iO8,
                                        &fTrzecia->IO4, &fTrzecia->IO3, &fTrzecia->IO2, &fTrzecia->IO1})
            if (o->visible()) shown.push_back(o->name());
        return shown;
    }
    void clickDot(std::string_view hotspot) { clickAt(dot(hotspot).at); }
    // Comparing the whole list fails on a wrong callout, on none, and also on a second one left
    // showing beside the right one.
    void expectOnly(const char* overlay) { EXPECT_EQ(shownOverlays(), std::vector<std::string>{overlay}); }
    // Clears the cue marker and the sound, so that "no cue" can be seen.
    void quiet() {
        // The marker has to be lowered by hand before the action under test; otherwise a cue from
        // an earlier click would still count in cued().
        Form1->Interacted = false;
        silence();
    }
    bool cued() const { return Form1->Interacted; }
};

TEST_F(ScreenTour, ShowsNoCalloutAndStartsTheNarrationFromItsOwnPath) {
    startLesson(3);
    ASSERT_NE(fTrzecia, nullptr);
    EXPECT_TRUE(fTrzecia->visible());
    EXPECT_EQ(fTrzecia->width(), 800);
    EXPECT_EQ(fTrzecia->height(), 600);
    EXPECT_TRUE(shownOverlays().empty());
    EXPECT_EQ(lastSound(), kNarration);
    EXPECT_TRUE(s().system().sound().status().playing);
    EXPECT_EQ(s().app().cursor(), toolkit::Cursor::defaultCursor);
    EXPECT_TRUE(fTrzecia->iPauza.visible());
    EXPECT_TRUE(fTrzecia->iTemat.visible());
    EXPECT_EQ(fTrzecia->iTemat.width(), 643);  // sized to the title band 2.bmp
}

TEST_F(ScreenTour, EachDotShowsItsOwnCalloutOnlyWithTheClick) {
    startLesson(3);
    for (const Dot& d : kDots) {
        // Silenced on every pass, so that the click sound found below must come from this dot and
        // not from the one before.
        silence();
        clickAt(d.at);
        EXPECT_EQ(lastSound(), kClick) << d.hotspot;
        // Nothing closes the previous callout between passes, so this also checks that showing one
        // hides the other.
        expectOnly(d.overlay);
    }
    // The same dot again keeps its callout.
    clickDot("I7");
    // I7 is the last entry of kDots, so its callout was already up before this click; a dot that
    // toggled would leave the list empty.
    expectOnly("iO7");
}

TEST_F(ScreenTour, TheFirstClickEndsTheNarration) {
    startLesson(3);
    s().run(200ms);
    ASSERT_EQ(lastSound(), kNarration);
    clickDot("I6");
    expectOnly("iO6");
    EXPECT_EQ(lastSound(), kClick);
    clickDot("I1");
    expectOnly("IO1");
    // Time passes here with no input, so a narration that was merely interrupted would have a
    // chance to start again.
    s().run(2s);
    EXPECT_EQ(lastSound(), kClick);  // the narration does not come back
}

TEST_F(ScreenTour, DotsUnderAShownCalloutStillReact) {
    startLesson(3);
    for (const char* under : {"I2", "i3", "I4", "I8", "I5", "I6"}) {
        // Brings IO1 back on every pass, because the click on the dot beneath has just replaced it
        // with that dot's callout.
        clickDot("I1");
        expectOnly("IO1");
        clickDot(under);
        expectOnly(dot(under).overlay);
    }
    clickDot("I5");
    clickDot("I9");
    expectOnly("iO9");
}

TEST_F(ScreenTour, OnlyTheMenuBarCalloutShowsTheHandPointer) {
    startLesson(3);
    const platform::Point onCallout{400, 200};  // inside IO1 and iO8, on no dot
    clickDot("I1");
    EXPECT_EQ(s().app().desktop().cursorAt(onCallout), platform::CursorShape::handPoint);
    quiet();
    clickAt(onCallout);  // the callout itself does nothing
    EXPECT_FALSE(cued());
    expectOnly("IO1");
    // iO8 replaces IO1 under the same point, so the pointer shape there depends on which callout
    // is showing.
    clickDot("I8");
    EXPECT_EQ(s().app().desktop().cursorAt(onCallout), platform::CursorShape::arrow);
}

TEST_F(ScreenTour, NextDoesNothingAndStartAndPauseAreInert) {
    startLesson(3);
    TfTrzecia* tour = fTrzecia;
    for (platform::Point p : {kNext, kStart}) {
        quiet();
        clickAt(p);
        EXPECT_FALSE(cued());
        EXPECT_EQ(lastSound(), "");
        EXPECT_EQ(fTrzecia, tour);
        EXPECT_EQ(Form1->CurrentLesson, 3);
        EXPECT_TRUE(fTrzecia->iPauza.visible());
    }
}

TEST_F(ScreenTour, PreviousClicksAndOpensLesson2) {
    startLesson(3);
    // Kept to compare addresses and to ask the application about ownership; once the tour has been
    // left it must not be dereferenced.
    TfTrzecia* tour = fTrzecia;
    silence();
    clickAt(kPrevious);
    EXPECT_EQ(lastSound(), kClick);
    EXPECT_EQ(Form1->CurrentLesson, 2);
    EXPECT_EQ(fTrzecia, nullptr);
    EXPECT_FALSE(s().app().owns(tour));
    ASSERT_NE(fVideo, nullptr);
    EXPECT_EQ(fVideo->MP1.mode(), toolkit::MediaMode::playing);
    EXPECT_EQ(fVideo->MP1.fileName(), std::string(kMediaFolder) + "2.avi");
}

TEST_F(ScreenTour, RepeatGivesNoCueAndRestartsTheTourAndItsNarration) {
    startLesson(3);
    TfTrzecia* tour = fTrzecia;
    // Opens a callout first, so that the empty list after the restart shows that the old tour's
    // state was not carried over.
    clickDot("I4");
    quiet();
    clickAt(kRepeat);
    EXPECT_FALSE(cued());
    ASSERT_NE(fTrzecia, nullptr);
    EXPECT_NE(fTrzecia, tour);
    EXPECT_FALSE(s().app().owns(tour));
    EXPECT_TRUE(shownOverlays().empty());
    EXPECT_EQ(lastSound(), kNarration);
    EXPECT_EQ(Form1->CurrentLesson, 3);
}

TEST_F(ScreenTour, MenuClicksOnPressAndLeavesOnRelease) {
    startLesson(3);
    TfTrzecia* tour = fTrzecia;
    silence();
    // Press and release are sent separately to pin each half: the sound belongs to the press,
    // while the tour must survive until the release.
    pressAt(kMenu);
    EXPECT_EQ(lastSound(), kClick);
    EXPECT_EQ(fTrzecia, tour);
    releaseAt(kMenu);
    EXPECT_EQ(fTrzecia, nullptr);
    EXPECT_FALSE(s().app().owns(tour));
    EXPECT_EQ(s().app().desktop().topmostShown(), static_cast<platform::desktop::Window*>(Form1));
}

TEST_F(ScreenTour, ExcelIsAPrimaryButtonClickThatStartsTheProgramByItsName) {
    // Created before the lesson so that the search path already holds only the stubs. Two names
    // differing only in case are added to tell which spelling the tour asks for; the video lesson
    // asks for the other one.
    StubPrograms programs;
    programs.add("EXCEL.EXE");
    programs.add("Excel.EXE");
    startLesson(3);

    quiet();
    clickAt(kExcel, platform::MouseButton::right);
    s().press(kExcel);
    s().release({400, 300});  // released elsewhere: no click
    s().run();
    EXPECT_FALSE(cued());
    EXPECT_FALSE(programs.ran("Excel.EXE"));

    clickAt(kExcel);
    EXPECT_EQ(lastSound(), kClick);
    // The stub prints its arguments with one line end each; with no arguments printf still writes
    // a single empty line, hence "\n".
    EXPECT_EQ(programs.waitForRun("Excel.EXE"), "\n");
    EXPECT_FALSE(programs.ran("EXCEL.EXE"));
    EXPECT_EQ(fTrzecia->visible(), true);
}

// WRÓĆ removes the tour and nothing else: the screen it was reached from shows again.
struct Beneath {
    const char* name;
    bool fromChapter;
    // Lets the test framework print the case by its name instead of dumping the bytes of the
    // struct.
    friend void PrintTo(const Beneath& b, std::ostream* os) { *os << b.name; }
};
class ScreenTourBack : public ScreenTour, public ::testing::WithParamInterface<Beneath> {};

TEST_P(ScreenTourBack, ReleasesTheTourAndUncoversTheScreenBeneath) {
    // The chapter screen has to be opened before the tour, so that the tour lies over it and WRÓĆ
    // has it to uncover.
    if (GetParam().fromChapter) {
        Form1->ShowSectionScreen(7);
        s().run();
        ASSERT_NE(fS1L1, nullptr);
    }
    startLesson(3);
    TfTrzecia* tour = fTrzecia;
    ASSERT_EQ(s().app().desktop().topmostShown(), static_cast<platform::desktop::Window*>(tour));
    silence();
    pressAt(kBack);
    EXPECT_EQ(lastSound(), kClick);
    EXPECT_EQ(fTrzecia, tour);
    releaseAt(kBack);
    EXPECT_EQ(fTrzecia, nullptr);
    EXPECT_FALSE(s().app().owns(tour));
    EXPECT_EQ(Form1->CurrentLesson, 3);
    EXPECT_EQ(s().app().cursor(), toolkit::Cursor::defaultCursor);
    // Both branches are cast to the common window type, since the conditional needs one pointer
    // type for two different form classes.
    platform::desktop::Window* beneath =
        GetParam().fromChapter ? static_cast<platform::desktop::Window*>(fS1L1) : static_cast<platform::desktop::Window*>(Form1);
    EXPECT_EQ(s().app().desktop().topmostShown(), beneath);
    EXPECT_EQ(s().app().desktop().windowAt({400, 300}), beneath);
    // A later lesson control starts from the lesson still recorded.
    Form1->RepeatLesson();
    s().run();
    ASSERT_NE(fTrzecia, nullptr);
    EXPECT_TRUE(fTrzecia->visible());
}

// The name of each case becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, ScreenTourBack,
                         ::testing::Values(Beneath{"MainMenu", false}, Beneath{"ChapterScreen", true}),
                         [](const ::testing::TestParamInfo<Beneath>& info) { return std::string(info.param.name); });

// In presentation mode the tour counts its ticks and, from the 21st on, would
// move on to the next lesson while the recorded lesson is below 3 (as a pick
// in the index can leave it); on lesson 3 it stays.
TEST_F(ScreenTour, InPresentationModeTheTourMovesOnAfterTick20OnlyBelowLesson3) {
    for (int recorded : {2, 3}) {
        SCOPED_TRACE("lesson " + std::to_string(recorded));
        // Starts the course afresh for each recorded lesson, so that the second pass inherits
        // neither the tour nor the clock readings of the first.
        begin(clipsDir());
        Form1->PlayMode = true;
        const platform::Time created = s().now();
        startLesson(3);
        TfTrzecia* tour = fTrzecia;
        ASSERT_NE(tour, nullptr);
        // Must follow startLesson, which itself records lesson 3 and would overwrite the value
        // under test.
        Form1->CurrentLesson = recorded;
        for (int tick = 1; tick <= 20; ++tick) toNextTick(tour->Timer1);
        // Twenty ticks of 500 ms end at 10 000 ms; the clock is expected 1 ms beyond the last one,
        // at 10 001 ms.
        EXPECT_EQ(s().now() - created, 20 * 500ms + 1ms);
        // Asserted before tour is read on the next line, because a tour that had moved on early
        // would leave the pointer dangling.
        ASSERT_EQ(fTrzecia, tour) << "not before the 21st tick";
        EXPECT_EQ(tour->ticks(), 20);
        quiet();
        toNextTick(tour->Timer1);
        if (recorded < 3) {
            EXPECT_NE(fTrzecia, tour) << "the 21st tick calls NextLesson";
            EXPECT_FALSE(s().app().owns(tour));
            ASSERT_NE(fTrzecia, nullptr) << "lesson 3 again, in a fresh tour";
            // The count belongs to the tour object, so the replacement starts from zero.
            EXPECT_EQ(fTrzecia->ticks(), 0);
            EXPECT_EQ(lastSound(), kNarration) << "no cue, only the new tour's narration";
        } else {
            ASSERT_EQ(fTrzecia, tour);
            EXPECT_EQ(tour->ticks(), 21);
            s().run(20s);
            ASSERT_EQ(fTrzecia, tour) << "the tour stays";
            // Another 20 s at 500 ms a tick adds 40 ticks to the 21 already counted.
            EXPECT_EQ(tour->ticks(), 61);
        }
        EXPECT_FALSE(cued());
        // Holds for both passes: recorded lesson 2 was advanced to 3, and recorded lesson 3 was
        // left as it was.
        EXPECT_EQ(Form1->CurrentLesson, 3);
    }
}

TEST_F(ScreenTour, OutsidePresentationModeTheTimerDoesNothing) {
    startLesson(3);
    // At 500 ms a tick this is time for 30 ticks, well past the 21st, so both a running count and
    // a move to another lesson would show.
    s().run(15s);
    EXPECT_EQ(fTrzecia->ticks(), 0);
    EXPECT_EQ(Form1->CurrentLesson, 3);
}

}  // namespace
}  // namespace lesson_tests
