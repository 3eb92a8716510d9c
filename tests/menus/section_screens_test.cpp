// The section screen fS1 and the chapter screen fS1L1: each hotspot's press
// cue and release action, free-on-close and the destroy handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/uVideo.h"
#include "screens/uIndeks.h"
#include "screens/uS1.h"
#include "screens/uS1L1.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "tests/menus/menu_scenario.h"
#include "toolkit/application.h"

namespace menus_test {
namespace {

using platform::MouseButton;

// What a release leads to: the screens that exist and the one on top, or the
// notice panel over the unchanged screen.
struct Leads {
    // Names of the open screens in the form View::exist gives them, separated by a space, as in
    // "fS1L1 fVideo". The main menu is not listed, so a return to it is expected as an empty
    // string with Form1 on top.
    std::string exist;
    std::string top;
    // When set, check() takes its notice branch and reads none of the other fields, which is why
    // the notice entries leave both names empty.
    bool notice = false;
    int lesson = 0;
};

struct HotspotCase {
    std::string name;
    // A function and not a Rect because the tables are built before a MenuScenario has opened the
    // screen; the global screen pointer is read only when check() calls it.
    std::function<platform::Rect()> hotspot;
    std::string pressCue;
    Leads leads;
    // Last, with a default, so that only the right-button entries have to name it.
    MouseButton button = MouseButton::left;
};

// Null when the topmost window is not a toolkit::Form.
toolkit::Form* screenOnTop(MenuScenario& m) { return dynamic_cast<toolkit::Form*>(m.s.app().desktop().topmostShown()); }

// Expects the named screen to be open and on top already. Press and release run as separate steps
// so that each one's cue and resulting screens can be told apart.
void check(MenuScenario& m, const HotspotCase& c, const std::string& screen) {
    SCOPED_TRACE(screen + " " + c.name);
    toolkit::Form* before = screenOnTop(m);
    // Taken once, before any input, so that the release uses the same place as the press without
    // going back to the screen's controls.
    const platform::Rect r = c.hotspot();
    const View pressed = m.step([&] { m.press(r, c.button); });
    EXPECT_EQ(pressed.cue, c.pressCue);
    // The press alone must not navigate; the change of screen belongs to the release.
    EXPECT_EQ(pressed.top, screen);
    if (c.leads.notice) {
        const auto views = m.noticeStep([&] { m.release(r, c.button); });
        // Guards the dereferences below. A failure here leaves only check(), so the caller's loop
        // still goes on to the next hotspot.
        ASSERT_TRUE(views.during);
        EXPECT_EQ(views.during->top, "fDemo");
        EXPECT_EQ(views.during->cue, kNoCue) << "release handlers play no cue";
        EXPECT_EQ(views.after.top, screen);
        EXPECT_EQ(views.after.exist, screen);
        // Compares the form itself, since the name alone would also match a second screen of the
        // same name.
        EXPECT_EQ(screenOnTop(m), before) << "the same screen, unchanged";
        return;
    }
    const View released = m.step([&] { m.release(r, c.button); });
    EXPECT_EQ(released.cue, kNoCue) << "release handlers play no cue";
    EXPECT_EQ(released.exist, c.leads.exist);
    EXPECT_EQ(released.top, c.leads.top);
    EXPECT_EQ(released.lesson, c.leads.lesson);
    EXPECT_EQ(released.cursor, toolkit::Cursor::defaultCursor);
    if (c.leads.exist.find(screen) == std::string::npos) {
        EXPECT_FALSE(m.s.app().owns(before)) << "freed";
    }
}

TEST(SectionScreen, EachHotspot) {
    const Leads menu{"", "Form1"};
    // Only the flag counts here: the expected screen after the panel closes is the one passed to
    // check().
    const Leads notice{"", "", true};
    const std::vector<HotspotCase> cases = {
        {"TEMATY", [] { return fS1->sTematy.bounds(); }, kKlik, menu},
        {"INDEKS", [] { return fS1->sIndeks.bounds(); }, kKlik, {"fIndeks", "fIndeks"}},
        {"POMOC", [] { return fS1->sPomoc.bounds(); }, kKlik, notice},
        {"QUIZ", [] { return fS1->sQuiz.bounds(); }, kKlik, notice},
        {"section title", [] { return fS1->Shape1.bounds(); }, kKlik, menu},
        {"first chapter", [] { return fS1->Shape2.bounds(); }, kKlik, {"fS1L1", "fS1L1"}},
        {"first chapter, right button", [] { return fS1->Shape2.bounds(); }, kKlik, {"fS1L1", "fS1L1"},
         MouseButton::right},
        {"second chapter", [] { return fS1->Shape3.bounds(); }, kKlik, notice},
        {"third chapter", [] { return fS1->Shape4.bounds(); }, kKlik, notice},
    };
    for (const HotspotCase& c : cases) {
        // A new scenario for each entry, as a hotspot may leave the section screen and the next
        // entry needs it open again.
        MenuScenario m;
        m.openSection();
        check(m, c, "fS1");
    }
}

TEST(ChapterScreen, EachHotspot) {
    const Leads menu{"", "Form1"};
    const Leads notice{"", "", true};
    const std::vector<HotspotCase> cases = {
        {"TEMATY", [] { return fS1L1->sTematy.bounds(); }, kKlik, menu},
        {"INDEKS", [] { return fS1L1->sIndeks.bounds(); }, kKlik, {"fIndeks", "fIndeks"}},
        {"POMOC", [] { return fS1L1->sPomoc.bounds(); }, kKlik, notice},
        {"QUIZ", [] { return fS1L1->sQuiz.bounds(); }, kKlik, notice},
        {"section title", [] { return fS1L1->Shape1.bounds(); }, kKlik, menu},
        {"chapter title: a new section screen", [] { return fS1L1->Shape2.bounds(); }, kKlik, {"fS1", "fS1"}},
        {"JAK ZACZĄĆ", [] { return fS1L1->Shape3.bounds(); }, kGong, {"fS1L1 fVideo", "fVideo", false, 1}},
        {"JAK ZACZĄĆ, right button", [] { return fS1L1->Shape3.bounds(); }, kGong,
         {"fS1L1 fVideo", "fVideo", false, 1}, MouseButton::right},
        {"second lesson", [] { return fS1L1->Image1.bounds(); }, kGong, notice},
    };
    for (const HotspotCase& c : cases) {
        MenuScenario m;
        m.openChapter();
        // For JAK ZACZĄĆ the expected list "fS1L1 fVideo" still names the chapter screen, so it is
        // not checked as freed; for the chapter title the list is just "fS1", so the old chapter
        // screen must no longer be owned by the application.
        check(m, c, "fS1L1");
    }
}

TEST(SectionScreens, AReleaseElsewhereStillActs) {
    MenuScenario m;
    m.openSection();
    m.press(fS1->Shape2.bounds());
    // The release goes to a fixed point instead of the hotspot's bounds: the action follows the
    // control that was pressed, not the place where the button comes up.
    const View v = m.step([&] { m.s.release({780, 20}); });
    EXPECT_EQ(v.top, "fS1L1");
    EXPECT_EQ(v.exist, "fS1L1");
}

TEST(SectionScreens, TheIndexReachedFromAScreenLeadsBackToTheMenu) {
    MenuScenario m;
    m.openChapter();
    m.click(fS1L1->sIndeks.bounds());
    m.s.run(100ms);
    // Must stop the test on failure, because the next step reads fIndeks to find its hotspot.
    ASSERT_EQ(m.topName(), "fIndeks");
    const View v = m.step([&] { m.click(fIndeks->sTematy.bounds()); });
    // Empty means that neither the index nor the chapter screen it was reached from remains open.
    EXPECT_EQ(v.exist, "");
    EXPECT_EQ(v.top, "Form1");
    EXPECT_EQ(v.cursor, toolkit::Cursor::defaultCursor);
}

TEST(SectionScreens, TheBackgroundIsMovedToTheCornerWhenShown) {
    MenuScenario m;
    m.openSection();
    // The definition places the section screen's background one pixel off.
    EXPECT_EQ(fS1->iTlo.bounds(), (platform::Rect{0, 0, 800, 600}));
    EXPECT_EQ(fS1->bounds(), (platform::Rect{0, 0, 800, 600}));
    m.click(fS1->Shape2.bounds());
    // Lets the click be handled first, since fS1L1 is read right after.
    m.s.run(100ms);
    EXPECT_EQ(fS1L1->iTlo.bounds(), (platform::Rect{0, 0, 800, 600}));
    EXPECT_EQ(fS1L1->bounds(), (platform::Rect{0, 0, 800, 600}));
}

}  // namespace
}  // namespace menus_test
