// The lesson screens without a mouse: the order of their stops (following
// PAUZA, START and the blinking frame as they show and hide), PAUZA and START
// by Enter with the focus handed between them, the frame's focus handed to
// NASTĘPNY beneath it, Escape as MENU, the tour's dots and WRÓĆ by Enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "media/MediaFolder.h"
#include "shell/Unit1.h"
#include "tests/lessons/lesson_course.h"
#include "toolkit/application.h"

namespace lesson_tests {
namespace {

using platform::vk::enter;
using platform::vk::escape;
using platform::vk::tab;
using toolkit::MediaMode;

const std::string kClick = kClickSound;
const std::string kGong = kGongSound;
const std::string kNoCue;

// The helpers look up the topmost form at each call instead of keeping it, so the same calls work
// before and after a key closes one screen and uncovers another.
class KeyboardLesson : public LessonCourse {
protected:
    toolkit::Form& top() {
        auto* form = dynamic_cast<toolkit::Form*>(s().app().desktop().topmostShown());
        // The cast gives null both when nothing is shown and when what lies on top is not a Form,
        // and the function returns a reference, so either case throws.
        if (!form) throw std::logic_error("no window on top");
        return *form;
    }
    std::string focused() {
        toolkit::Control* c = top().keyboardFocus();
        return c ? c->name() : "(none)";
    }
    // The names are those reached after each press, so the stop focused at the start is not in the
    // list. Each press also moves the clock by 10 ms: twelve take 120 ms, which matters where a
    // picture plays or a frame blinks meanwhile.
    std::vector<std::string> tabs(std::size_t n, bool backwards = false) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < n; ++i) {
            s().key(tab, backwards ? platform::shift::shiftKey : 0);
            s().run(10ms);
            out.push_back(focused());
        }
        return out;
    }
    // No key is pressed when the target already has the focus. The limit of 30 is more than a full
    // round of the longest screen here, the tour with its 16 stops. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    void focusOn(const toolkit::Control& target) {
        for (int i = 0; i < 30 && top().keyboardFocus() != &target; ++i) tabs(1);
        ASSERT_EQ(top().keyboardFocus(), &target) << target.name() << " is no stop";
    }
    // The earlier sound is ended before the press, so that lastSound() then tells what this key
    // began. up() does not do this, so a cue begun by the press can still be seen after the
    // release.
    void down(int key) {
        silence();
        s().keyDown(key);
        s().run(10ms);
    }
    void up(int key) {
        s().keyUp(key);
        s().run(10ms);
    }
    void enterKey() {
        down(enter);
        up(enter);
    }
    // Where the ring is, as the corner of what it surrounds.
    std::string ringAround() {
        // The text has the same form as that of at(), so the two compare directly: a ring whose
        // corner is at left 60, top 30 gives "60,30".
        const auto& ring = s().app().desktop().focusRing();
        if (!ring) return "(none)";
        return std::to_string(ring->around.left) + "," + std::to_string(ring->around.top);
    }
};

std::string at(const toolkit::Control& c) {
    return std::to_string(c.desktopRect().left) + "," + std::to_string(c.desktopRect().top);
}

TEST_F(KeyboardLesson, TheStopsOfTheVideoLessonFollowPauseStartAndTheFrame) {
    startLesson(1);
    const std::vector<std::string> playing{"iPauza", "Shape2", "Shape3", "Shape4", "Shape1", "Image1"};
    // Two rounds show that the last stop leads back to the first. They take 12 x 10 ms, far less
    // than the 2.3 s clip, so the lesson is still playing throughout.
    std::vector<std::string> twice = playing;
    twice.insert(twice.end(), playing.begin(), playing.end());
    EXPECT_EQ(tabs(twice.size()), twice) << "START lies under PAUZA; the frame is hidden";

    // Ended: START uncovered, the frame shown for the half second after the tick.
    ASSERT_TRUE(playToEnd());
    toNextTick(fVideo->Timer1);
    ASSERT_TRUE(fVideo->s1.visible());
    // The forward rounds ended on Image1, so seven steps back make one full round and end there
    // again. They take 70 ms, well within the time the frame is shown. Compared with the playing
    // lesson, sStart stands in the place of iPauza, and s1 comes between Shape2 and Shape3.
    EXPECT_EQ(tabs(7, true),
              (std::vector<std::string>{"Shape1", "Shape4", "Shape3", "s1", "Shape2", "sStart", "Image1"}));
}

TEST_F(KeyboardLesson, TheTourVisitsItsDotsAndLabelsTopToBottomLeftToRight) {
    startLesson(3);
    const std::vector<std::string> order{"iPauza", "Shape2", "Shape3", "I1", "Shape4", "I2", "Shape1", "i3",
                                         "I4",     "Image1", "I8",     "I5", "I6",     "iWroc", "I9", "I7"};
    std::vector<std::string> twice = order;
    twice.insert(twice.end(), order.begin(), order.end());
    EXPECT_EQ(tabs(twice.size()), twice);
}

TEST_F(KeyboardLesson, PauseAndStartByEnterHandTheFocusToEachOther) {
    startLesson(1);
    s().run(500ms);
    tabs(1);
    ASSERT_EQ(focused(), "iPauza");
    enterKey();
    EXPECT_EQ(lastSound(), kClick);
    EXPECT_EQ(fVideo->MP1.mode(), MediaMode::paused);
    EXPECT_TRUE(fVideo->frameFrozen());
    EXPECT_EQ(focused(), "sStart") << "START, uncovered where PAUZA was";
    EXPECT_EQ(ringAround(), at(fVideo->sStart));

    // No Tab comes between the two Enters: this one reaches START only because hiding PAUZA handed
    // the focus over.
    enterKey();
    EXPECT_EQ(lastSound(), kClick);
    EXPECT_EQ(fVideo->MP1.mode(), MediaMode::playing);
    EXPECT_FALSE(fVideo->iObraz.visible());
    EXPECT_EQ(focused(), "iPauza") << "PAUZA, shown over START again";
    EXPECT_EQ(ringAround(), at(fVideo->iPauza));
}

TEST_F(KeyboardLesson, TheFrameTakesEnterWhileShownAndHandsItsFocusToNextWhenItBlinksOff) {
    struct Case {
        std::string what;
        bool waitForTheBlink;
        std::string cue;
    };
    // Enter leads to lesson 2 in both cases, so only the cue tells which control took the key: the
    // gong is the frame's, the click that of Shape3. Each case begins a fresh course, as the one
    // before has already moved on to lesson 2.
    for (const Case& c : std::vector<Case>{{"the frame, shown", false, kGong}, {"NASTĘPNY beneath it", true, kClick}}) {
        SCOPED_TRACE(c.what);
        begin(clipsDir());
        startLesson(1);
        ASSERT_TRUE(playToEnd());
        toNextTick(fVideo->Timer1);
        // This must be done before the frame blinks off. Even the full 30 Tabs take 300 ms, less
        // than the half second it is shown.
        focusOn(fVideo->s1);
        if (c.waitForTheBlink) {
            // One more tick hides the frame while it holds the focus; no key is pressed, so the
            // move to Shape3 comes from the hiding alone.
            toNextTick(fVideo->Timer1);
            ASSERT_FALSE(fVideo->s1.visible());
            EXPECT_EQ(focused(), "Shape3");
            EXPECT_EQ(ringAround(), at(fVideo->Shape3));
        }
        down(enter);
        EXPECT_EQ(lastSound(), kNoCue) << "both act on release";
        up(enter);
        EXPECT_EQ(lastSound(), c.cue);
        EXPECT_EQ(Form1->CurrentLesson, 2);
        ASSERT_NE(fVideo, nullptr);
        EXPECT_EQ(fVideo->MP1.fileName(), "C:\\Program Files\\Wirsk\\Excel\\2.avi");
    }
}

TEST_F(KeyboardLesson, EscapeIsMenuOnBothLessonScreensWithoutATab) {
    for (int lesson : {1, 3}) {
        SCOPED_TRACE(lesson);
        begin(clipsDir());
        startLesson(lesson);
        // The address is kept to show that the same screen is still on top while Escape is held;
        // it is compared before the release, which takes the screen away.
        const toolkit::Form* screen = &top();
        down(escape);
        EXPECT_EQ(lastSound(), kClick) << "MENU's cue as the key goes down";
        EXPECT_EQ(&top(), screen);
        up(escape);
        EXPECT_EQ(fVideo, nullptr);
        EXPECT_EQ(fTrzecia, nullptr);
        EXPECT_EQ(top().name(), "Form1");
        EXPECT_FALSE(s().app().focusRingShown()) << "Escape shows no ring";
    }
}

TEST_F(KeyboardLesson, EnterOnEachDotShowsItsCalloutAndWrocLeavesTheTour) {
    startLesson(3);
    // The pointers lead into the tour's form, so the table is of use only while fTrzecia stands,
    // that is until the release on iWroc below.
    const std::vector<std::pair<toolkit::Image*, toolkit::Image*>> dots = {
        {&fTrzecia->I1, &fTrzecia->IO1}, {&fTrzecia->I2, &fTrzecia->IO2}, {&fTrzecia->i3, &fTrzecia->IO3},
        {&fTrzecia->I4, &fTrzecia->IO4}, {&fTrzecia->I5, &fTrzecia->iO5}, {&fTrzecia->I6, &fTrzecia->iO6},
        {&fTrzecia->I7, &fTrzecia->iO7}, {&fTrzecia->I8, &fTrzecia->iO8}, {&fTrzecia->I9, &fTrzecia->iO9},
    };
    for (const auto& [dot, callout] : dots) {
        SCOPED_TRACE(dot->name());
        focusOn(*dot);
        enterKey();
        EXPECT_EQ(lastSound(), kClick);
        int shown = 0;
        // All nine callouts are counted after each Enter, so a count of 1 also shows that the
        // callout of the dot before was hidden.
        for (const auto& [d, o] : dots) shown += o->visible();
        EXPECT_TRUE(callout->visible());
        EXPECT_EQ(shown, 1);
    }

    focusOn(fTrzecia->iWroc);
    down(enter);
    EXPECT_EQ(lastSound(), kClick);
    ASSERT_NE(fTrzecia, nullptr);
    up(enter);
    EXPECT_EQ(fTrzecia, nullptr);
    EXPECT_EQ(Form1->CurrentLesson, 3);
    EXPECT_EQ(top().name(), "Form1") << "the screen beneath uncovered";
}

}  // namespace
}  // namespace lesson_tests
