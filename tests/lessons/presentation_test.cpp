// Presentation mode from the main screen's logo to the screen tour: each video
// lesson moves on by itself at its end, without cue, frame or still, and the
// tour stays. Run with the test clips, and once with the demo lessons.
#include <gtest/gtest.h>

#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "media/MediaFolder.h"
#include "shell/Unit1.h"
#include "tests/lessons/lesson_course.h"
#include "tests/lessons/stub_programs.h"

namespace lesson_tests {
namespace {

using toolkit::MediaMode;

class Presentation : public LessonCourse {
protected:
    void switchOn() {
        const platform::Rect logo = Form1->Image1.desktopRect();
        clickAt({logo.left + logo.width / 2, logo.top + logo.height / 2});
        ASSERT_TRUE(Form1->PlayMode);
        ASSERT_NE(fVideo, nullptr);
        ASSERT_EQ(Form1->CurrentLesson, 1);
    }
    // Plays the lesson on show to its end and watches it hand over to the next
    // screen: how long that took after the end, and whether the ending lesson
    // showed its frame or a still or gave a cue meanwhile.
    struct Handover {
        platform::Duration after{0};
        bool frameOrStill = false;
        bool cue = false;
    };
    Handover handOver() {
        Handover h;
        TfVideo* lesson = fVideo;
        EXPECT_TRUE(playToEnd());
        const platform::Time ended = s().now();
        Form1->Interacted = false;
        silence();
        while (fVideo == lesson && s().now() - ended < 2s) {
            h.frameOrStill = h.frameOrStill || lesson->s1.visible() || lesson->iObraz.visible();
            s().run(10ms);
        }
        h.after = s().now() - ended;
        h.cue = Form1->Interacted;
        return h;
    }
};

TEST_F(Presentation, TheLogoStartsLesson1AndTheLessonsFollowUpToTheTourWhichStays) {
    switchOn();
    const Handover first = handOver();
    EXPECT_LE(first.after, 510ms);
    EXPECT_FALSE(first.frameOrStill);
    EXPECT_FALSE(first.cue);
    EXPECT_EQ(lastSound(), "");
    ASSERT_EQ(Form1->CurrentLesson, 2);
    ASSERT_NE(fVideo, nullptr);
    EXPECT_EQ(fVideo->MP1.fileName(), std::string(kMediaFolder) + "2.avi");
    EXPECT_EQ(fVideo->MP1.mode(), MediaMode::playing);

    const Handover second = handOver();
    EXPECT_LE(second.after, 510ms);
    EXPECT_FALSE(second.frameOrStill);
    ASSERT_EQ(Form1->CurrentLesson, 3);
    EXPECT_EQ(fVideo, nullptr);
    ASSERT_NE(fTrzecia, nullptr);
    EXPECT_EQ(lastSound(), "c:\\Program Files\\Wirsk\\Excel\\3.wav");

    TfTrzecia* tour = fTrzecia;
    s().run(20s);
    EXPECT_EQ(fTrzecia, tour);
    EXPECT_EQ(Form1->CurrentLesson, 3);
    EXPECT_GT(fTrzecia->ticks(), 20);
}

TEST_F(Presentation, APausedLessonWaitsUntilStart) {
    switchOn();
    s().run(1s);
    clickAt({60, 30});
    ASSERT_EQ(fVideo->MP1.mode(), MediaMode::paused);
    TfVideo* lesson = fVideo;
    s().run(5s);
    EXPECT_EQ(fVideo, lesson);
    EXPECT_EQ(Form1->CurrentLesson, 1);
    EXPECT_EQ(fVideo->MP1.mode(), MediaMode::paused);

    clickAt({60, 30});
    EXPECT_EQ(fVideo->MP1.mode(), MediaMode::playing);
    const Handover h = handOver();
    EXPECT_LE(h.after, 510ms);
    EXPECT_EQ(Form1->CurrentLesson, 2);
}

TEST_F(Presentation, TheDemoLessonsRunThroughToTheTour) {
    begin(testing_support::CourseScenario::demoMediaDir());
    switchOn();
    const Handover first = handOver();
    EXPECT_LE(first.after, 510ms);
    EXPECT_FALSE(first.frameOrStill);
    ASSERT_EQ(Form1->CurrentLesson, 2);
    const Handover second = handOver();
    EXPECT_LE(second.after, 510ms);
    EXPECT_FALSE(second.frameOrStill);
    EXPECT_EQ(Form1->CurrentLesson, 3);
    EXPECT_NE(fTrzecia, nullptr);
}

// A button held while the lesson moves on: its release lands on the next
// screen, which never had the press. It acts nowhere there: no callout, no
// spreadsheet program, no cue.
TEST_F(Presentation, AReleaseAfterTheLessonMovedOnUnderAHeldButtonActsNowhere) {
    StubPrograms programs;
    programs.add("Excel.EXE");
    programs.add("EXCEL.EXE");
    struct Case {
        const char* what;
        platform::Point at;  // on lesson 2 and then on the tour
    };
    for (const Case c : {Case{"over EXCEL", {70, 240}}, Case{"over the first dot", {164, 140}}}) {
        SCOPED_TRACE(c.what);
        end();
        begin(clipsDir());
        switchOn();
        handOver();
        ASSERT_EQ(Form1->CurrentLesson, 2);
        pressAt(c.at);
        const Handover h = handOver();
        ASSERT_NE(fTrzecia, nullptr);
        EXPECT_FALSE(h.cue) << "the press gave a cue";
        Form1->Interacted = false;
        releaseAt(c.at);
        s().run(200ms);
        EXPECT_FALSE(Form1->Interacted) << "the stray release gave a cue";
        for (const toolkit::Image* o : {&fTrzecia->iO9, &fTrzecia->iO7, &fTrzecia->iO6, &fTrzecia->iO5, &fTrzecia->iO8,
                                        &fTrzecia->IO4, &fTrzecia->IO3, &fTrzecia->IO2, &fTrzecia->IO1})
            EXPECT_FALSE(o->visible()) << o->name() << " shown by the stray release";
        EXPECT_FALSE(programs.ran("Excel.EXE")) << "the stray release started the spreadsheet program";
        EXPECT_FALSE(programs.ran("EXCEL.EXE"));
    }
}

// EXCEL pressed as the video ends, with no spreadsheet program: its message
// is up when presentation mode moves on. The next lesson opens beneath the
// message, which keeps the input until it is closed.
TEST_F(Presentation, AMessageUpWhenTheLessonMovesOnStaysInFrontAndKeepsTheInput) {
    StubPrograms none;  // a search path with no spreadsheet program
    switchOn();
    ASSERT_TRUE(playToEnd());
    TfVideo* first = fVideo;
    bool checked = false;
    s().at(700ms, [&] {
        auto* box = dynamic_cast<toolkit::Form*>(s().app().desktop().modal());
        ASSERT_NE(box, nullptr) << "no message";
        EXPECT_EQ(testing_support::describeBox(*box),
                  "MessageBox \"Wirsk Excel - Demo\" Nie można uruchomić programu „EXCEL.EXE”: nie znaleziono "
                  "takiego programu. Zamiast programu Excel kurs uruchamia arkusz kalkulacyjny LibreOffice Calc albo "
                  "Gnumeric, a żadnego z nich nie ma na tym komputerze. Zainstaluj jeden z nich, np. poleceniem „sudo "
                  "apt install libreoffice-calc” albo „sudo apt install gnumeric”, i spróbuj ponownie.");
        ASSERT_NE(fVideo, first) << "the lesson did not move on under the message";
        ASSERT_NE(fVideo, nullptr);
        EXPECT_EQ(Form1->CurrentLesson, 2);
        EXPECT_TRUE(fVideo->visible());
        EXPECT_EQ(s().app().desktop().stack().back(), box) << "the next lesson covers the message";
        EXPECT_EQ(s().app().desktop().active(), box);
        s().click({70, 195});  // MENU of the lesson beneath: refused
        checked = true;
    });
    s().at(800ms, [&] {
        EXPECT_NE(fVideo, nullptr) << "the lesson beneath took the click";
        auto* box = dynamic_cast<toolkit::Form*>(s().app().desktop().modal());
        ASSERT_NE(box, nullptr);
        s().key(platform::vk::enter);  // OK
    });
    s().click({70, 240});  // EXCEL, after the end: the program is looked for at once
    s().run(1500ms);
    EXPECT_TRUE(checked);
    EXPECT_EQ(s().app().desktop().modal(), nullptr) << "the message did not close";
    ASSERT_NE(fVideo, nullptr);
    EXPECT_EQ(Form1->CurrentLesson, 2);
    EXPECT_EQ(s().app().desktop().active(), fVideo);
}

}  // namespace
}  // namespace lesson_tests
