// The main menu on the whole course: each hotspot's cue and action, the
// arrow blink by tick, the logo's presentation-mode toggle and the cursor.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Wirsk_d.h"
#include "lessons/uVideo.h"
#include "screens/uIndeks.h"
#include "screens/uS1.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "tests/menus/menu_scenario.h"
#include "toolkit/application.h"

namespace menus_test {
namespace {

using platform::MouseButton;

// What a row expects once the button is up: no screen at all, fIndeks on top, fS1 on top, or the
// fDemo panel. The first three can be read after the release has settled; notice needs a reading
// while the panel is still up, so it takes its own branch in the test.
enum class Outcome { nothing, index, section, notice };

struct HotspotCase {
    std::string name;
    // A pointer to member, because the table is built before any scenario has created Form1. It is
    // applied to the Form1 of the row's own scenario.
    toolkit::Shape TForm1::* hotspot;
    MouseButton button;
    // In each row exactly one of the two cues is kKlik: the four menu words sound on release, the
    // section titles on press.
    std::string pressCue;
    std::string releaseCue;
    Outcome outcome;
};

TEST(MainMenu, EachHotspotPlaysItsCueAndActs) {
    const std::vector<HotspotCase> cases = {
        {"TEMATY", &TForm1::sTematy, MouseButton::left, kNoCue, kKlik, Outcome::nothing},
        {"INDEKS", &TForm1::sIndeks, MouseButton::left, kNoCue, kKlik, Outcome::index},
        {"POMOC", &TForm1::sPomoc, MouseButton::left, kNoCue, kKlik, Outcome::notice},
        {"QUIZ", &TForm1::sQuiz, MouseButton::left, kNoCue, kKlik, Outcome::notice},
        {"first section", &TForm1::sSekcja1, MouseButton::left, kKlik, kNoCue, Outcome::section},
        {"first section, right button", &TForm1::sSekcja1, MouseButton::right, kKlik, kNoCue, Outcome::section},
        {"second section", &TForm1::sSekcja2, MouseButton::left, kKlik, kNoCue, Outcome::notice},
        {"third section", &TForm1::sSekcja3, MouseButton::left, kKlik, kNoCue, Outcome::notice},
        {"POMOC, right button", &TForm1::sPomoc, MouseButton::right, kNoCue, kKlik, Outcome::notice},
    };
    for (const HotspotCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new course for each row, so a screen opened by one row cannot cover the menu or add to
        // `exist` in the next.
        MenuScenario m;
        const platform::Rect r = (Form1->*c.hotspot).bounds();
        // The press is run to its end before the release is queued; otherwise the two cues could
        // not be told apart, as a view holds only the last sound.
        const View pressed = m.step([&] { m.press(r, c.button); });
        EXPECT_EQ(pressed.cue, c.pressCue);
        EXPECT_EQ(pressed.top, "Form1");
        if (c.outcome == Outcome::notice) {
            const auto views = m.noticeStep([&] { m.release(r, c.button); });
            // `during` stays empty if the loop never reached the reading at 100 ms, and the lines
            // below dereference it.
            ASSERT_TRUE(views.during);
            EXPECT_EQ(views.during->cue, c.releaseCue);
            EXPECT_EQ(views.during->top, "fDemo");
            EXPECT_EQ(views.after.top, "Form1");
            EXPECT_EQ(views.after.shown, "");
            EXPECT_EQ(views.after.exist, "");
            // noticeStep has already released the button and closed the panel, so the ordinary
            // release below must not run as well.
            continue;
        }
        const View released = m.step([&] { m.release(r, c.button); });
        EXPECT_EQ(released.cue, c.releaseCue);
        switch (c.outcome) {
            case Outcome::nothing:
                EXPECT_EQ(released.exist, "");
                EXPECT_EQ(released.top, "Form1");
                break;
            case Outcome::index:
                EXPECT_EQ(released.exist, "fIndeks");
                EXPECT_EQ(released.top, "fIndeks");
                break;
            case Outcome::section:
                EXPECT_EQ(released.exist, "fS1");
                EXPECT_EQ(released.top, "fS1");
                break;
            // Notice rows have left through the `continue` above; the label keeps the switch
            // complete over the enum.
            case Outcome::notice: break;
        }
        EXPECT_EQ(released.cursor, toolkit::Cursor::defaultCursor);
    }
}

TEST(MainMenu, AReleaseElsewhereStillActs) {
    MenuScenario m;
    m.press(Form1->sSekcja1.bounds());
    // The point goes straight to the scenario as desktop coordinates, not through the centre of a
    // hotspot. The press was only queued before, so press and release both run within this step,
    // and the hotspot that took the press still opens its screen.
    const View v = m.step([&] { m.s.release({400, 100}); });
    EXPECT_EQ(v.top, "fS1");
}

// The arrow is on screen: solid yellow on its shaft.
bool arrowOnScreen(MenuScenario& m) { return m.s.pixel(612, 120) == platform::colors::yellow; }

TEST(MainMenu, TheArrowBlinksForFortySecondsAndIsThenHiddenForGood) {
    // The moment the main screen is shown, taken from its show handler.
    testing_support::CourseScenario s;
    // The course is started by hand because MenuScenario starts it in its constructor, too late to
    // wrap the show handler. Form1 has to exist here, but the loop must not have run yet.
    startCourse(s.app());
    std::optional<platform::Time> shownAt;
    // The init-capture copies the original handler before it is replaced, and the wrapper calls
    // it, so the main screen still does its own work on show.
    Form1->onShow = [&, show = Form1->onShow](toolkit::Form& f) {
        shownAt = s.now();
        show(f);
    };
    s.run();
    ASSERT_TRUE(shownAt);
    // Same pixel test as arrowOnScreen, which needs a MenuScenario and so cannot be used here.
    const auto arrowShown = [&] { return s.pixel(612, 120) == platform::colors::yellow; };
    EXPECT_TRUE(Form1->Strzalka.visible());
    EXPECT_TRUE(arrowShown());
    // Tick n comes exactly n x 500 ms after the show: hidden after odd ticks,
    // shown after even ones, hidden at tick 79, the blink over at tick 80.
    for (int tick = 1; tick <= 80; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        // Counted from the show and not from the previous tick, so a late tick cannot shift the
        // later ones. Tick 3 is due at 1500 ms: the first run stops at 1499 ms with BlinkTicks
        // still 2, the second reaches 1500 ms.
        const platform::Time due = *shownAt + tick * 500ms;
        s.run(due - 1ms - s.now());
        ASSERT_EQ(Form1->BlinkTicks, tick - 1) << "not before its time";
        s.run(due - s.now());
        s.run();  // what is due at that moment
        ASSERT_EQ(Form1->BlinkTicks, tick);
        // Tick 2 gives true and tick 79 false by parity; tick 80 is even, but the second condition
        // makes it hidden, as the blink ends there.
        const bool shown = tick % 2 == 0 && tick < 80;
        EXPECT_EQ(Form1->Strzalka.visible(), shown);
        EXPECT_EQ(arrowShown(), shown);
        EXPECT_EQ(Form1->Timer1.enabled(), tick < 80);
    }
    EXPECT_EQ(s.now() - *shownAt, 40s);
    // Time enough for 40 more ticks if the timer were still running; the count must stay at 80.
    s.run(20s);
    EXPECT_EQ(Form1->BlinkTicks, 80);
    EXPECT_FALSE(arrowShown());
}

// A cue only sets Interacted. The arrow is hidden and the timer stopped by the next tick, so each
// case checks the state both before and after that tick.
TEST(MainMenu, TheFirstCueEndsTheBlinkAtTheNextTick) {
    struct Case {
        std::string what;
        std::function<void(MenuScenario&)> input;
    };
    const std::vector<Case> cases = {
        // The press plays the cue; the release comes only after the tick.
        {"press on a section title", [](MenuScenario& m) { m.press(Form1->sSekcja1.bounds()); }},
        {"release on TEMATY", [](MenuScenario& m) { m.click(Form1->sTematy.bounds()); }},
        // The gong marks the interaction as the click does (it sounds on other
        // screens, the chapter screen's lessons and the index's list).
        {"a gong", [](MenuScenario& m) { m.s.at(0ms, [] { Form1->PlayGong(); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuScenario m;
        // Between tick 2 (arrow shown) and tick 3.
        m.s.run(Form1->Timer1.due() + 500ms + 100ms - m.s.now());
        // The first due() was tick 1, so 500 ms more reached tick 2 and another 100 ms went past
        // it. The arrow must be visible here, or its hiding later would prove nothing.
        ASSERT_TRUE(Form1->Strzalka.visible());
        // Settling for 10 ms ends about 390 ms before tick 3, so what is checked next is the work
        // of the cue alone.
        m.step([&] { c.input(m); }, 10ms);
        EXPECT_TRUE(Form1->Interacted);
        EXPECT_TRUE(Form1->Strzalka.visible()) << "the cue itself hides nothing";
        m.s.run(Form1->Timer1.due() + 1ms - m.s.now());
        EXPECT_FALSE(Form1->Strzalka.visible());
        // Tick 3 is odd and would hide the arrow in the ordinary blink too; the disabled timer is
        // what shows that the blink is over.
        EXPECT_FALSE(Form1->Timer1.enabled());
        EXPECT_EQ(Form1->BlinkTicks, 3);
        m.s.run(5s);
        EXPECT_FALSE(arrowOnScreen(m));
        EXPECT_EQ(m.topName(), "Form1") << "no release has happened";
    }
}

TEST(MainMenu, AMissingClickSoundGivesTheAlertAndStillStopsTheArrow) {
    // Declared before the scenario so that it is destroyed after it: the folder stays in place as
    // long as the course may look for media there.
    EmptyFolder empty;
    MenuScenario m(empty.path());
    const View v = m.step([&] { m.click(Form1->sTematy.bounds()); });
    EXPECT_EQ(v.cue, "default alert");
    // Longer than the 500 ms between ticks, so at least one tick falls within it.
    m.s.run(600ms);
    EXPECT_FALSE(Form1->Strzalka.visible());
    EXPECT_FALSE(Form1->Timer1.enabled());
}

TEST(MainMenu, TheLogoSwitchesPresentationMode) {
    MenuScenario m;
    EXPECT_FALSE(Form1->lPlay.visible());
    // Compared again after the return to the menu, to show that the lesson's window was destroyed
    // and not merely hidden.
    const std::size_t base = m.view().windows;

    // On: PLAY shown and lesson 1 opened over the menu.
    View v = m.step([&] { m.click(Form1->Image1.bounds()); });
    EXPECT_EQ(v.cue, kKlik);
    EXPECT_TRUE(v.playMode);
    EXPECT_TRUE(Form1->lPlay.visible());
    EXPECT_EQ(v.exist, "fVideo");
    EXPECT_EQ(v.top, "fVideo");
    EXPECT_EQ(v.lesson, 1);

    // Back at the menu, presentation mode and PLAY stay.
    v = m.call([] { Form1->ReturnToMenu(); });
    EXPECT_EQ(v.top, "Form1");
    EXPECT_EQ(v.exist, "");
    EXPECT_EQ(v.windows, base);
    EXPECT_TRUE(v.playMode);
    EXPECT_TRUE(Form1->lPlay.visible());
    // PLAY in its colours on its own background.
    const platform::Rect label = Form1->lPlay.bounds();
    // The corner of the label is free of lettering, so it shows the background colour.
    EXPECT_EQ(m.s.pixel(label.left, label.top), platform::rgb(12, 17, 122));
    // Looks for one pixel of the exact text colour anywhere in the label, so the test does not
    // depend on the shape or place of the letters.
    bool text = false;
    for (int y = label.top; y < label.bottom(); ++y)
        for (int x = label.left; x < label.right(); ++x) text = text || m.s.pixel(x, y) == platform::rgb(0, 128, 255);
    EXPECT_TRUE(text);

    // Off: PLAY hidden, nothing opened.
    v = m.step([&] { m.click(Form1->Image1.bounds()); });
    EXPECT_EQ(v.cue, kKlik);
    EXPECT_FALSE(v.playMode);
    EXPECT_FALSE(Form1->lPlay.visible());
    EXPECT_EQ(v.exist, "");
    EXPECT_EQ(v.top, "Form1");
}

TEST(MainMenu, TheLogoKeepsTheArrowCursorAndIgnoresTheRightButton) {
    MenuScenario m;
    m.s.move({70, 520});
    m.s.run(10ms);
    EXPECT_EQ(m.s.backend().cursor(), platform::CursorShape::arrow);
    // The counter-check: over a hotspot the cursor does change, so the arrow seen over the logo is
    // not just a cursor that never moves on.
    m.s.move({69, 33});
    m.s.run(10ms);
    EXPECT_EQ(m.s.backend().cursor(), platform::CursorShape::handPoint) << "over TEMATY";

    const View v = m.step([&] { m.click(Form1->Image1.bounds(), MouseButton::right); });
    EXPECT_EQ(v.cue, kNoCue);
    EXPECT_FALSE(v.playMode);
    EXPECT_EQ(v.exist, "");
}

TEST(MainMenu, OnALargerDesktopTheMenuFillsItAndStaysReachableBesideTheScreens) {
    MenuScenario m(testing_support::CourseScenario::demoMediaDir(), 1024, 768);
    EXPECT_EQ(Form1->bounds(), (platform::Rect{0, 0, 1024, 768}));
    EXPECT_EQ(Form1->iTlo.bounds(), (platform::Rect{0, 0, 800, 600}));
    m.openSection();
    // Centred on the desktop: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
    EXPECT_EQ(fS1->bounds(), (platform::Rect{112, 84, 800, 600}));
    // TEMATY of the main screen lies left of the section screen.
    const View v = m.step([&] { m.s.click({69, 33}); });
    EXPECT_EQ(v.cue, kKlik);
    EXPECT_EQ(v.top, "Form1");
    EXPECT_EQ(v.exist, "fS1") << "the section screen stays open behind";
}

}  // namespace
}  // namespace menus_test
