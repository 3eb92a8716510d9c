// The menu screens without a mouse: the order in which Tab visits each
// screen's hotspots, Enter on each of them against a click of the mouse (the
// same cue, the same action), the focus ring over the pictures from the first
// Tab until the mouse moves, the notice panel's button, and the index, whose
// list keeps every key while it has the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/uIndeks.h"
#include "screens/uS1.h"
#include "screens/uS1L1.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "tests/menus/menu_scenario.h"
#include "toolkit/application.h"

namespace menus_test {
namespace {

using platform::Rect;
using platform::vk::enter;
using platform::vk::tab;

toolkit::Form& top(MenuScenario& m) {
    auto* form = dynamic_cast<toolkit::Form*>(m.s.app().desktop().topmostShown());
    if (!form) throw std::logic_error("no window on top");
    return *form;
}

std::string focusName(MenuScenario& m) {
    toolkit::Control* c = top(m).activeControl();
    return c ? c->name() : "(none)";
}

// The names focused after each of `n` Tabs (Shift+Tab backwards).
std::vector<std::string> tabs(MenuScenario& m, std::size_t n, bool backwards = false) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) {
        m.s.key(tab, backwards ? platform::shift::shiftKey : 0);
        m.s.run(10ms);
        out.push_back(focusName(m));
    }
    return out;
}

// Tabs until `target` has the focus.
void focusOn(MenuScenario& m, const toolkit::Control& target) {
    for (int i = 0; i < 30 && top(m).keyboardFocus() != &target; ++i) tabs(m, 1);
    ASSERT_EQ(top(m).keyboardFocus(), &target) << target.name() << " is no stop";
}

struct Screen {
    std::string name;
    std::function<void(MenuScenario&)> open;
};
const Screen kMainMenu{"Form1", [](MenuScenario&) {}};
const Screen kSection{"fS1", [](MenuScenario& m) { m.openSection(); }};
const Screen kChapter{"fS1L1", [](MenuScenario& m) { m.openChapter(); }};
const Screen kIndex{"fIndeks", [](MenuScenario& m) { m.openIndex(); }};

TEST(KeyboardOrder, TabVisitsEachMenuScreensHotspotsTopToBottomAndWraps) {
    const std::vector<std::string> strip{"sTematy", "sIndeks", "sPomoc", "sQuiz", "sWyjscie"};
    const auto with = [&](std::vector<std::string> rest) {
        std::vector<std::string> all = strip;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    struct Case {
        Screen screen;
        std::vector<std::string> order;  // from the first Tab on
    };
    const std::vector<Case> cases = {
        {kMainMenu, with({"sSekcja1", "sSekcja2", "sSekcja3", "Image1"})},
        {kSection, with({"Shape1", "Shape2", "Shape3", "Shape4"})},
        {kChapter, with({"Shape1", "Shape2", "Shape3", "Image1"})},
        // The list has the focus from the start; INDEKS answers nothing here.
        {kIndex, {"sTematy", "sPomoc", "sQuiz", "sWyjscie", "iGw", "iDw", "LB1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.name);
        MenuScenario m;
        c.screen.open(m);
        ASSERT_EQ(m.topName(), c.screen.name);
        std::vector<std::string> twice = c.order;
        twice.insert(twice.end(), c.order.begin(), c.order.end());
        EXPECT_EQ(tabs(m, twice.size()), twice);
        // Backwards from the last: the same order reversed, round the start.
        std::vector<std::string> back(c.order.rbegin() + 1, c.order.rend());
        back.push_back(c.order.back());
        EXPECT_EQ(tabs(m, back.size(), true), back);
    }
}

// A hotspot reached by Tab and pressed with Enter, against the same hotspot
// clicked with the mouse: what each step leaves must be the same.
struct Press {
    std::string pressed;
    std::string released;
    std::string during;  // with the notice panel up
};

std::string state(MenuScenario& m, const View& v) {
    std::string out = describe(v);
    if (fIndeks) out += ", offset " + std::to_string(fIndeks->ScrollOffset);
    if (m.s.app().terminated()) out += ", ended";
    return out;
}

Press pressWith(bool keys, const Screen& screen, const std::function<toolkit::Control&()>& hotspot, bool notice) {
    MenuScenario m;
    screen.open(m);
    toolkit::Control& c = hotspot();
    if (keys) focusOn(m, c);
    // The index's free-running timer takes the held arrow's steps: both
    // presses start just after one of its ticks.
    if (fIndeks) m.s.run(fIndeks->Timer1.due() - m.s.now() + 1ms);
    const Rect r = c.bounds();
    const auto down = [&] { keys ? m.s.keyDown(enter) : m.press(r); };
    const auto up = [&] { keys ? m.s.keyUp(enter) : m.release(r); };
    Press p;
    p.pressed = state(m, m.step(down));
    if (notice) {
        const auto views = m.noticeStep(up, keys ? MenuScenario::CloseBy::enter : MenuScenario::CloseBy::button);
        p.during = views.during ? state(m, *views.during) : "no notice";
        p.released = state(m, views.after);
    } else {
        // WYJŚCIE's farewell plays to its end first.
        p.released = state(m, m.step(up, c.name() == "sWyjscie" ? 3s : 300ms));
    }
    return p;
}

struct Target {
    std::string name;
    std::function<toolkit::Control&()> hotspot;
    bool notice = false;
};

void expectEnterActsAsTheMouse(const Screen& screen, const std::vector<Target>& targets) {
    for (const Target& t : targets) {
        SCOPED_TRACE(screen.name + " " + t.name);
        const Press mouse = pressWith(false, screen, t.hotspot, t.notice);
        const Press keys = pressWith(true, screen, t.hotspot, t.notice);
        EXPECT_EQ(keys.pressed, mouse.pressed) << "as the key goes down";
        EXPECT_EQ(keys.during, mouse.during) << "with the notice panel up";
        EXPECT_EQ(keys.released, mouse.released) << "as the key comes up";
    }
}

TEST(KeyboardEnter, OnEachHotspotOfTheMainMenuActsAsAClick) {
    expectEnterActsAsTheMouse(kMainMenu, {
                                             {"TEMATY", []() -> toolkit::Control& { return Form1->sTematy; }},
                                             {"INDEKS", []() -> toolkit::Control& { return Form1->sIndeks; }},
                                             {"POMOC", []() -> toolkit::Control& { return Form1->sPomoc; }, true},
                                             {"QUIZ", []() -> toolkit::Control& { return Form1->sQuiz; }, true},
                                             {"WYJŚCIE", []() -> toolkit::Control& { return Form1->sWyjscie; }},
                                             {"section 1", []() -> toolkit::Control& { return Form1->sSekcja1; }},
                                             {"section 2", []() -> toolkit::Control& { return Form1->sSekcja2; }, true},
                                             {"section 3", []() -> toolkit::Control& { return Form1->sSekcja3; }, true},
                                             {"the logo", []() -> toolkit::Control& { return Form1->Image1; }},
                                         });
}

TEST(KeyboardEnter, OnEachHotspotOfTheSectionScreenActsAsAClick) {
    expectEnterActsAsTheMouse(kSection, {
                                            {"TEMATY", []() -> toolkit::Control& { return fS1->sTematy; }},
                                            {"INDEKS", []() -> toolkit::Control& { return fS1->sIndeks; }},
                                            {"POMOC", []() -> toolkit::Control& { return fS1->sPomoc; }, true},
                                            {"QUIZ", []() -> toolkit::Control& { return fS1->sQuiz; }, true},
                                            {"WYJŚCIE", []() -> toolkit::Control& { return fS1->sWyjscie; }},
                                            {"section title", []() -> toolkit::Control& { return fS1->Shape1; }},
                                            {"chapter 1", []() -> toolkit::Control& { return fS1->Shape2; }},
                                            {"chapter 2", []() -> toolkit::Control& { return fS1->Shape3; }, true},
                                            {"chapter 3", []() -> toolkit::Control& { return fS1->Shape4; }, true},
                                        });
}

TEST(KeyboardEnter, OnEachHotspotOfTheChapterScreenActsAsAClick) {
    expectEnterActsAsTheMouse(kChapter, {
                                            {"TEMATY", []() -> toolkit::Control& { return fS1L1->sTematy; }},
                                            {"INDEKS", []() -> toolkit::Control& { return fS1L1->sIndeks; }},
                                            {"POMOC", []() -> toolkit::Control& { return fS1L1->sPomoc; }, true},
                                            {"WYJŚCIE", []() -> toolkit::Control& { return fS1L1->sWyjscie; }},
                                            {"chapter title", []() -> toolkit::Control& { return fS1L1->Shape2; }},
                                            {"JAK ZACZĄĆ", []() -> toolkit::Control& { return fS1L1->Shape3; }},
                                            {"lesson 2", []() -> toolkit::Control& { return fS1L1->Image1; }, true},
                                        });
}

TEST(KeyboardEnter, OnTheIndexStripAndArrowsActsAsAClick) {
    expectEnterActsAsTheMouse(kIndex, {
                                          {"TEMATY", []() -> toolkit::Control& { return fIndeks->sTematy; }},
                                          {"QUIZ", []() -> toolkit::Control& { return fIndeks->sQuiz; }, true},
                                          // Held down for a step of the loop, as the mouse is: it scrolls.
                                          {"down arrow", []() -> toolkit::Control& { return fIndeks->iDw; }},
                                          {"up arrow", []() -> toolkit::Control& { return fIndeks->iGw; }},
                                      });
}

// Whether the presented display shows the ring's black and white dashes on
// the band just outside `r`, and nothing else there.
bool ringAround(MenuScenario& m, Rect r) {
    const platform::Image& shown = m.s.backend().screen();
    bool black = false, white = false;
    const auto look = [&](int x, int y) {
        const platform::Pixel p = shown.at(x, y);
        black |= p == platform::colors::black;
        white |= p == platform::colors::white;
        return p == platform::colors::black || p == platform::colors::white;
    };
    for (int x = r.left - 2; x < r.right() + 2; ++x)
        if (!look(x, r.top - 2) || !look(x, r.top - 1) || !look(x, r.bottom()) || !look(x, r.bottom() + 1)) return false;
    for (int y = r.top; y < r.bottom(); ++y)
        if (!look(r.left - 2, y) || !look(r.left - 1, y) || !look(r.right(), y) || !look(r.right() + 1, y)) return false;
    return black && white;
}

// The pixels of the presented display that differ between two pictures of it,
// outside `except`.
int differing(const platform::Image& a, const platform::Image& b, std::initializer_list<Rect> except) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            bool skip = false;
            for (const Rect& e : except) skip |= e.contains({x, y});
            if (!skip && a.at(x, y) != b.at(x, y)) ++n;
        }
    return n;
}

Rect band(Rect r) { return {r.left - 2, r.top - 2, r.width + 4, r.height + 4}; }

TEST(KeyboardRing, ShowsAroundTheFocusFromTheFirstTabOverThePictureAndGoesWithTheMouse) {
    MenuScenario m;
    m.s.run(10ms);
    const Rect arrow = Form1->Strzalka.bounds();  // it blinks meanwhile
    const platform::Image before = m.s.backend().screen();
    // Before any Tab there is no ring, and Enter or Space acts nowhere.
    const View quiet = m.step([&] {
        m.s.key(enter);
        m.s.key(platform::vk::space);
    });
    EXPECT_EQ(quiet.cue, kNoCue);
    EXPECT_FALSE(m.s.app().desktop().focusRing());

    tabs(m, 1);
    const Rect tematy = Form1->sTematy.desktopRect();
    EXPECT_TRUE(ringAround(m, tematy));
    EXPECT_EQ(differing(m.s.backend().screen(), before, {arrow, band(tematy)}), 0)
        << "the ring changes nothing but its band";
    tabs(m, 1);
    EXPECT_TRUE(ringAround(m, Form1->sIndeks.desktopRect()));
    EXPECT_EQ(differing(m.s.backend().screen(), before, {arrow, band(Form1->sIndeks.desktopRect())}), 0)
        << "nothing left where it was";
    // Over the logo, whose picture is the background's own.
    focusOn(m, Form1->Image1);
    m.s.run(10ms);
    EXPECT_TRUE(ringAround(m, Form1->Image1.desktopRect()));

    // The mouse moved: the ring is gone, the picture is as it was.
    m.s.move({400, 300});
    m.s.run(10ms);
    EXPECT_FALSE(m.s.app().desktop().focusRing());
    EXPECT_EQ(differing(m.s.backend().screen(), before, {arrow}), 0);
    EXPECT_EQ(m.step([&] { m.s.key(enter); }).cue, kNoCue) << "no ring, no press";
}

TEST(KeyboardRing, TheNoticePanelsButtonHasTheRingAndTakesEnter) {
    MenuScenario m;
    focusOn(m, Form1->sPomoc);
    const auto views = m.noticeStep(
        [&] {
            m.s.key(enter);
            m.s.at(50ms, [&] {
                ASSERT_TRUE(m.s.app().desktop().focusRing());
                EXPECT_EQ(m.s.app().desktop().focusRing()->around, fDemo->Button1.desktopRect());
            });
        },
        MenuScenario::CloseBy::enter);
    ASSERT_TRUE(views.during);
    EXPECT_EQ(views.during->top, "fDemo");
    EXPECT_EQ(views.after.shown, "") << "closed by Enter";
    m.s.run(10ms);
    EXPECT_TRUE(ringAround(m, Form1->sPomoc.desktopRect())) << "back where it was";
}

TEST(KeyboardIndex, TheListKeepsItsKeysTabLeavesItForTheStripAndShiftTabReturns) {
    MenuScenario m;
    m.openIndex();
    TfIndeks& x = *fIndeks;
    EXPECT_EQ(x.keyboardFocus(), &x.LB1);

    // Tab reaches the list first: its gong, then the focus goes to the strip.
    EXPECT_EQ(m.step([&] { m.s.key(tab); }).cue, kGong);
    EXPECT_EQ(x.activeControl(), &x.sTematy);
    m.s.run(10ms);
    EXPECT_TRUE(ringAround(m, x.sTematy.desktopRect()));

    // On the strip, keys do not reach the list.
    for (int key : {int{platform::vk::down}, int{platform::vk::up}, int{'E'}}) {
        const View v = m.step([&] { m.s.key(key); });
        EXPECT_EQ(v.cue, kNoCue) << key;
        EXPECT_EQ(x.ScrollOffset, 0);
        EXPECT_EQ(x.LB1.itemIndex(), -1);
    }

    // Shift+Tab from the strip gives the focus back, with no gong (the list did not have the key).
    EXPECT_EQ(m.step([&] { m.s.key(tab, platform::shift::shiftKey); }).cue, kNoCue);
    EXPECT_EQ(x.activeControl(), &x.LB1);
    m.s.run(10ms);
    EXPECT_TRUE(ringAround(m, x.SB1.desktopRect())) << "round the part of the list the box shows";

    // The list's keys as before: the gong, a step, the selection and the notice, closed by Enter.
    const auto views = m.noticeStep([&] { m.s.key(platform::vk::down); }, MenuScenario::CloseBy::enter);
    ASSERT_TRUE(views.during);
    EXPECT_EQ(views.during->cue, kGong);
    EXPECT_EQ(views.during->lesson, 18);
    EXPECT_EQ(x.ScrollOffset, 20);
    EXPECT_EQ(x.LB1.itemIndex(), 0);
    EXPECT_EQ(views.after.top, "fIndeks");
    EXPECT_EQ(x.activeControl(), &x.LB1);
    // Enter and Space on the list: its gong, nothing more, as before.
    for (int key : {enter, int{platform::vk::space}}) {
        const View v = m.step([&] { m.s.key(key); });
        EXPECT_EQ(v.cue, kGong);
        EXPECT_EQ(v.top, "fIndeks");
    }
    // Shift+Tab from the list: its gong, and round the end to the last stop.
    EXPECT_EQ(m.step([&] { m.s.key(tab, platform::shift::shiftKey); }).cue, kGong);
    EXPECT_EQ(x.activeControl(), &x.iDw);
}

}  // namespace
}  // namespace menus_test
