// Keyboard access on the headless backend: the order in which Tab visits a
// form's stops, the focus ring the desktop draws over the windows (from the
// first Tab until the mouse moves), Enter and Space as a press and release of
// the focused hotspot, Escape on its control, and the focus handed on when the
// focused hotspot can no longer be reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scenario.h"
#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/focus_order.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/shape.h"

using namespace std::chrono_literals;
using platform::Rect;
using testing_support::Scenario;
using toolkit::Control;
using toolkit::MouseEvent;

namespace {

constexpr platform::Pixel kGround = platform::rgb(40, 60, 200);

// A screen whose hotspots take the keyboard. In the order on the screen:
// `first` and `right` on the top row, `cover` over `covered`, `low` further
// down; `mute` answers nothing, `hidden` is hidden; the button, a windowed
// control, comes before them all.
class KeyForm : public toolkit::Form {
public:
    KeyForm() : toolkit::Form("Keys") {
        setPosition(toolkit::Position::screenCenter);
        setClientSize(800, 600);
        setColor(kGround);
        setKeyboardAccess(true);
        place(low, {200, 300, 60, 40});
        place(first, {10, 10, 80, 30});
        place(right, {300, 10, 50, 50});
        place(covered, {10, 100, 50, 50});
        place(cover, {5, 95, 70, 70});
        place(mute, {400, 400, 20, 20});
        place(hidden, {500, 400, 20, 20});
        place(button, {600, 500, 75, 25});
        hidden.hide();
        // The shapes are invisible hotspots: white, drawn in mask mode.
        for (toolkit::Shape* sh : {&low, &first, &covered, &cover, &mute, &hidden})
            sh->setPen(platform::colors::white, 0, toolkit::PenMode::mask);
        for (Control* c : std::initializer_list<Control*>{&low, &first, &right, &covered, &cover, &hidden, &button}) {
            c->onMouseDown = [this](Control& s, const MouseEvent& e) {
                log.push_back(s.name() + " down" + (e.button == platform::MouseButton::left ? "" : " (not left)"));
            };
            c->onMouseUp = [this](Control& s, const MouseEvent&) { log.push_back(s.name() + " up"); };
            c->onClick = [this](Control& s) { log.push_back(s.name() + " click"); };
        }
    }
    void place(Control& c, Rect r) {
        c.setParent(this);
        c.setBounds(r);
    }
    toolkit::Shape low{"low"};
    toolkit::Shape first{"first"};
    toolkit::Image right{"right"};  // no picture: transparent, takes the mouse
    toolkit::Shape covered{"covered"};
    toolkit::Shape cover{"cover"};
    toolkit::Shape mute{"mute"};
    toolkit::Shape hidden{"hidden"};
    toolkit::Button button{"button"};
    std::vector<std::string> log;
};

struct Focus : ::testing::Test {
    Scenario s;
    KeyForm* form = nullptr;
    void SetUp() override {
        s.app().createForm(form);
        s.move({790, 590});
        s.run();
    }
    void down(int key) { s.keyDown(key); }
    void up(int key) { s.keyUp(key); }
    // The names of the controls focused after each of `n` Tabs (Shift+Tab when backwards).
    std::vector<std::string> tabs(int n, bool backwards = false) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            s.key(platform::vk::tab, backwards ? platform::shift::shiftKey : 0);
            s.run();
            out.push_back(form->activeControl() ? form->activeControl()->name() : "(none)");
        }
        return out;
    }
    // Whether the presented display shows the ring's black and white dashes
    // all round `r`, on its band just outside.
    bool ringShownAround(Rect r) {
        const platform::Image& shown = s.backend().screen();
        const auto dashes = [&](int x0, int y0, int dx, int dy, int n) {
            bool black = false, white = false;
            for (int i = 0; i < n; ++i) {
                const platform::Pixel p = shown.at(x0 + i * dx, y0 + i * dy);
                black |= p == platform::colors::black;
                white |= p == platform::colors::white;
                if (p != platform::colors::black && p != platform::colors::white) return false;
            }
            return black && white;
        };
        return dashes(r.left - 2, r.top - 1, 1, 0, r.width + 4) && dashes(r.left - 2, r.bottom(), 1, 0, r.width + 4) &&
               dashes(r.left - 1, r.top, 0, 1, r.height) && dashes(r.right() + 1, r.top, 0, 1, r.height);
    }
    bool groundAround(Rect r) {
        const platform::Image& shown = s.backend().screen();
        for (int x = r.left - 2; x < r.right() + 2; ++x)
            if (shown.at(x, r.top - 1) != kGround || shown.at(x, r.bottom() + 1) != kGround) return false;
        return true;
    }
};

TEST_F(Focus, TabVisitsTheWindowedControlsThenTheHotspotsTopToBottomLeftToRightAndWraps) {
    // The button, the first windowed control, has the keys from the start.
    EXPECT_EQ(form->activeControl(), &form->button);
    const std::vector<std::string> order{"first", "right", "cover", "low", "button"};
    std::vector<std::string> twice = order;
    twice.insert(twice.end(), order.begin(), order.end());
    EXPECT_EQ(tabs(10), twice) << "no stop at mute (answers nothing), hidden, or covered (under cover)";
    EXPECT_EQ(tabs(6, true), (std::vector<std::string>{"low", "cover", "right", "first", "button", "low"}));

    // Hidden or moved, the stops follow.
    form->cover.hide();
    form->right.setBounds({300, 350, 50, 50});
    form->hidden.show();
    EXPECT_EQ(toolkit::focus_order::stops(*form, true).size(), 6u);
    std::vector<std::string> names;
    for (Control* c : toolkit::focus_order::stops(*form, true)) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"button", "first", "covered", "low", "right", "hidden"}));
    // A form that keeps its hotspots from the keyboard has its windowed controls only.
    EXPECT_EQ(toolkit::focus_order::stops(*form, false), std::vector<Control*>{&form->button});
}

TEST_F(Focus, ACoverLeavingAStripUncoveredLeavesAStop) {
    form->cover.setBounds({5, 95, 70, 50});  // covered's bottom 5 rows stay free
    const auto stops = toolkit::focus_order::stops(*form, true);
    EXPECT_NE(std::find(stops.begin(), stops.end(), &form->covered), stops.end());
    form->cover.setBounds({5, 95, 70, 56});
    const auto again = toolkit::focus_order::stops(*form, true);
    EXPECT_EQ(std::find(again.begin(), again.end(), &form->covered), again.end());
}

TEST_F(Focus, TheRingShowsFromTheFirstTabOverTheWindowsAndTheNextMouseMovementHidesIt) {
    const Rect r = form->first.desktopRect();
    EXPECT_FALSE(s.app().focusRingShown());
    tabs(1);  // from the button to `first`
    EXPECT_TRUE(s.app().focusRingShown());
    ASSERT_TRUE(s.app().desktop().focusRing());
    EXPECT_EQ(s.app().desktop().focusRing()->around, r);
    EXPECT_TRUE(ringShownAround(r)) << "presented: the ring's place was marked changed";
    EXPECT_EQ(s.backend().screen().at(r.left, r.top), kGround) << "nothing drawn over the hotspot itself";
    EXPECT_FALSE(ringShownAround(form->right.desktopRect()));

    // Leaving the ring out of what is read back, the picture there is the windows' own.
    const platform::Image read = s.screen({r.left - 4, r.top - 4, r.width + 8, r.height + 8});
    for (platform::Pixel p : read.pixels()) ASSERT_EQ(p, kGround);
    s.run();
    EXPECT_TRUE(ringShownAround(r)) << "the ring is back on the display after the read";

    // A mouse event where the mouse already is moves nothing: the ring stays.
    s.move({790, 590});
    s.run();
    EXPECT_TRUE(ringShownAround(r));
    s.move({780, 590});
    s.run();
    EXPECT_FALSE(s.app().focusRingShown());
    EXPECT_FALSE(s.app().desktop().focusRing());
    EXPECT_TRUE(groundAround(r)) << "the ring's place was redrawn without it";
    // The focus itself stays; the next Tab moves on from it and shows the ring again.
    EXPECT_EQ(tabs(1), std::vector<std::string>{"right"});
    s.run();
    EXPECT_TRUE(ringShownAround(form->right.desktopRect()));
    EXPECT_TRUE(groundAround(r));
}

TEST_F(Focus, EnterAndSpacePressAsTheKeyGoesDownAndReleaseAsItComesUp) {
    // Before any Tab there is no ring: the keys act on nothing.
    form->setActiveControl(&form->first);
    s.key(platform::vk::enter);
    s.key(platform::vk::space);
    s.run();
    EXPECT_TRUE(form->log.empty());

    tabs(1);  // from `first` to `right`
    struct Case {
        int key;
        std::vector<std::string> afterDown, afterUp;
    };
    for (const Case& c : std::vector<Case>{
             {platform::vk::enter, {"right down"}, {"right down", "right up", "right click"}},
             {platform::vk::space, {"right down"}, {"right down", "right up", "right click"}},
         }) {
        form->log.clear();
        down(c.key);
        s.run();
        EXPECT_EQ(form->log, c.afterDown);
        down(c.key);  // auto-repeat: still the one press
        up('A');      // another key coming up releases nothing
        s.run();
        EXPECT_EQ(form->log, c.afterDown);
        up(c.key);
        s.run();
        EXPECT_EQ(form->log, c.afterUp);
    }

    // A control hidden before the key comes up gets its release but no click, as with the mouse.
    form->log.clear();
    form->right.onMouseDown = [&](Control& c, const MouseEvent&) { c.hide(); };
    s.key(platform::vk::enter);
    s.run();
    EXPECT_EQ(form->log, std::vector<std::string>{"right up"});

    // Ctrl+Enter is no press.
    form->right.show();
    form->log.clear();
    s.key(platform::vk::enter, platform::shift::ctrlKey);
    s.run();
    EXPECT_TRUE(form->log.empty());
}

TEST_F(Focus, AWindowedControlKeepsItsKeysAndEscapePressesItsControlWithoutTheRing) {
    form->setActiveControl(&form->button);
    s.key(platform::vk::enter);
    s.run();
    EXPECT_EQ(form->log, std::vector<std::string>{"button click"}) << "the button's own Enter, without a ring";

    form->log.clear();
    s.key(platform::vk::escape);
    s.run();
    EXPECT_TRUE(form->log.empty()) << "no Escape control yet";
    form->setEscapeControl(&form->low);
    down(platform::vk::escape);
    s.run();
    EXPECT_EQ(form->log, std::vector<std::string>{"low down"});
    up(platform::vk::escape);
    s.run();
    EXPECT_EQ(form->log, (std::vector<std::string>{"low down", "low up", "low click"}));
    EXPECT_FALSE(s.app().focusRingShown());

    // A press whose key comes up at another window is dropped there.
    form->log.clear();
    KeyForm* other = nullptr;
    s.app().createForm(other);
    form->low.onMouseDown = [&](Control&, const MouseEvent&) { other->show(); };
    s.key(platform::vk::escape);
    s.run();
    EXPECT_TRUE(form->log.empty());
    EXPECT_TRUE(other->log.empty());
    // Dropped, it holds nothing: the next Escape presses again.
    other->hide();
    form->low.onMouseDown = [&](Control&, const MouseEvent&) { form->log.push_back("low down"); };
    s.key(platform::vk::escape);
    s.run();
    EXPECT_EQ(form->log, (std::vector<std::string>{"low down", "low up", "low click"}));
}

TEST_F(Focus, AFocusedHotspotThatGoesHandsTheFocusToTheStopBeneath) {
    // `cover` hidden uncovers `covered`: the focus passes to it, as the mouse would.
    tabs(3);
    ASSERT_EQ(form->activeControl(), &form->cover);
    form->cover.hide();
    s.run();
    EXPECT_EQ(form->keyboardFocus(), &form->covered);
    EXPECT_TRUE(ringShownAround(form->covered.desktopRect()));
    // Shown again, `cover` lies over the focus: it comes back to `cover`.
    form->cover.show();
    s.run();
    EXPECT_EQ(form->keyboardFocus(), &form->cover);

    // With nothing beneath, the focus stays where it was, without a ring,
    // and Tab goes on from its place.
    EXPECT_EQ(tabs(1), std::vector<std::string>{"low"});
    form->low.hide();
    s.run();
    EXPECT_EQ(form->keyboardFocus(), nullptr);
    EXPECT_FALSE(s.app().desktop().focusRing());
    EXPECT_EQ(tabs(1), std::vector<std::string>{"button"});
    form->low.show();
    form->setActiveControl(&form->low);
    form->low.hide();
    EXPECT_EQ(tabs(1, true), std::vector<std::string>{"cover"});
}

TEST_F(Focus, TheRingIsTheWindowOnTopsAndAFormShownWhileItShowsStartsAtItsFirstStop) {
    tabs(1);
    KeyForm* front = nullptr;
    s.app().createForm(front);
    front->setClientSize(300, 200);
    front->show();
    s.run();
    EXPECT_EQ(front->keyboardFocus(), &front->first) << "its first stop (its button lies outside it)";
    ASSERT_TRUE(s.app().desktop().focusRing());
    EXPECT_EQ(s.app().desktop().focusRing()->around, front->first.desktopRect());
    EXPECT_FALSE(ringShownAround(form->first.desktopRect()));
    front->hide();
    s.run();
    EXPECT_TRUE(ringShownAround(form->first.desktopRect())) << "back on the form beneath, where it was";
}

}  // namespace
