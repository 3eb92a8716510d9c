// Scenarios of the form toolkit on the headless backend: mouse capture,
// clicks, stacking, the cursor rule, deferred destruction, modal loops,
// activation, timers and the error report.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/scenario.h"
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/message_box.h"
#include "toolkit/panel.h"
#include "toolkit/shape.h"
#include "toolkit/timer.h"

using namespace std::chrono_literals;
using testing_support::Scenario;
using platform::MouseButton;
using toolkit::Control;
using toolkit::MouseEvent;

namespace {

// A small screen: two overlapping hotspots, a picture hotspot and a panel.
class ProbeForm : public toolkit::Form {
public:
    // Most tests check positions through this layout. Where the form lies at the desktop's origin,
    // a press at {20, 20} falls on "lower", whose left edge is 10, and logs x as 20 - 10 = 10.
    // Moving a control here changes the expected log strings in nearly every test below.
    explicit ProbeForm(std::string name = "Probe") : toolkit::Form(std::move(name)) {
        setPosition(toolkit::Position::screenCenter);
        setClientSize(800, 600);
        // The order of this list is the stacking order among controls of one kind: "upper" is
        // parented after "lower" and so takes the mouse where the two overlap, from 60 to 110 on
        // both axes.
        for (Control* c : std::initializer_list<Control*>{&lower, &upper, &picture, &panel}) c->setParent(this);
        lower.setBounds({10, 10, 100, 100});
        upper.setBounds({60, 60, 100, 100});
        picture.setBounds({300, 10, 50, 50});
        panel.setBounds({400, 10, 100, 100});
        lower.setCursor(toolkit::Cursor::handPoint);
        for (Control* c : std::initializer_list<Control*>{&lower, &upper, &picture, &panel}) {
            // The handlers log x in the control's own coordinates, so a release left of the
            // control gives a negative number. A test that assigns its own handler replaces this
            // one, and that control's entry is then absent from the log.
            c->onMouseDown = [this](Control& s, const MouseEvent& e) { log.push_back(s.name() + " down " + std::to_string(e.x)); };
            c->onMouseUp = [this](Control& s, const MouseEvent& e) { log.push_back(s.name() + " up " + std::to_string(e.x)); };
            c->onClick = [this](Control& s) { log.push_back(s.name() + " click"); };
        }
        // The flag lives in the form it describes, so it can be read only while the form still
        // exists. A test that has released a form asks the application whether it owns it first.
        onDestroy = [this](toolkit::Form&) { destroyed = true; };
    }
    toolkit::Shape lower{"lower"};
    toolkit::Shape upper{"upper"};
    toolkit::Image picture{"picture"};  // no picture: transparent, takes the mouse
    toolkit::Panel panel{"panel"};
    std::vector<std::string> log;
    bool destroyed = false;
};

struct ToolkitScenario : ::testing::Test {
    Scenario s;
    ProbeForm* form = nullptr;
    void SetUp() override {
        // The form created first appears without a call to show(); the tests call show() on the
        // further forms they create. The run lets it come up before any input is queued.
        s.app().createForm(form);
        s.run();
    }
};

// A press captures the mouse for its control until the release. The release at x = 700 is reported
// to "lower" as 700 - 10 = 690, with no click, because it does not lie over the control.
TEST_F(ToolkitScenario, ReleaseReachesThePressedControlWherever) {
    s.press({20, 20});
    s.release({700, 500});
    s.run();
    EXPECT_EQ(form->log, (std::vector<std::string>{"lower down 10", "lower up 690"}));

    // Also when the pressed control was hidden by its own press handler.
    form->log.clear();
    // This replaces the logging press handler, so no "down" is expected this time. The release
    // comes back to the same spot, yet a hidden control gets the release without a click.
    form->lower.onMouseDown = [&](Control& c, const MouseEvent&) { c.hide(); };
    s.press({20, 20});
    s.release({20, 20});
    s.run();
    EXPECT_EQ(form->log, (std::vector<std::string>{"lower up 10"}));
}

// While one button is held, a second one neither moves the capture nor produces entries of its
// own, whichever of the two comes up first. All three cases therefore expect the same two entries.
TEST_F(ToolkitScenario, AnotherButtonPressedMeanwhileLeavesTheMouseWithTheFirstPress) {
    struct Case {
        const char* what;
        MouseButton second;
        bool firstComesUpFirst;
    };
    const Case cases[] = {
        {"right pressed on another control, released last", MouseButton::right, true},
        {"right pressed on another control, released first", MouseButton::right, false},
        {"middle pressed on another control", MouseButton::middle, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->log.clear();
        s.press({20, 20});
        s.press({310, 20}, c.second);
        if (c.firstComesUpFirst) {
            s.release({700, 500});
            s.release({310, 20}, c.second);
        } else {
            s.release({310, 20}, c.second);
            s.release({700, 500});
        }
        s.run();
        // The first control gets its release; the other button acts nowhere.
        EXPECT_EQ(form->log, (std::vector<std::string>{"lower down 10", "lower up 690"}));
    }
    // The first button pressed again without its release (lost on the way): a new press.
    form->log.clear();
    // A lone press goes into the backend's queue with no release after it. The click that follows
    // starts a fresh press on "picture", and "lower" never logs an "up": the old capture is
    // dropped, not completed.
    s.backend().queue(s.now(), {.kind = platform::InputEvent::Kind::mouseDown, .position = {20, 20}});
    s.click({310, 20});
    s.run();
    EXPECT_EQ(form->log, (std::vector<std::string>{"lower down 10", "picture down 10", "picture up 10", "picture click"}));
}

// Both forms have the same layout, so the same point hits "lower" on whichever is on top. The
// separate logs tell which form received the input.
TEST_F(ToolkitScenario, AReleaseWhosePressWentAwayWithItsFormActsNowhere) {
    struct Case {
        const char* what;
        bool destroy;
    };
    for (const Case c : {Case{"the pressed form destroyed", true}, Case{"the pressed form hidden", false}}) {
        SCOPED_TRACE(c.what);
        ProbeForm* front = nullptr;
        s.app().createForm(front);
        front->show();
        form->log.clear();
        s.press({20, 20});
        // The press must be delivered before the form goes away, otherwise it would land on the
        // form beneath and there would be no capture to lose.
        s.run();
        ASSERT_EQ(front->log, (std::vector<std::string>{"lower down 10"}));
        // The form's release() asks for its destruction, while the scenario's release() lets a
        // mouse button go. The destruction is deferred, so the run after this is what carries it
        // out.
        if (c.destroy)
            front->release();
        else
            front->hide();
        s.run();
        // The release lands on the form that is on top now: no release action, no click.
        s.release({20, 20});
        s.run();
        // The streamed front() is evaluated only when the expectation fails, which means the log
        // has an entry; on an empty log it is not reached.
        EXPECT_TRUE(form->log.empty()) << form->log.front();
        // The next press and release are a click as ever.
        s.click({20, 20});
        s.run();
        EXPECT_EQ(form->log, (std::vector<std::string>{"lower down 10", "lower up 10", "lower click"}));
        // In the destroy case the pointer is already dangling here, so only the hidden form, which
        // the application still owns, is released. This leaves the next case with the fixture's
        // form alone.
        if (!c.destroy) front->release();
        s.run();
    }
}

// Here the form stays and only the control goes: "passing" is a local of the inner block and is
// destroyed at its end with the button still down. Its press is delivered by the run inside the
// block, while it exists.
TEST_F(ToolkitScenario, AReleaseWhosePressedControlWentAwayActsNowhere) {
    {
        toolkit::Shape passing{"passing"};
        passing.setParent(form);
        passing.setBounds({600, 300, 50, 50});
        passing.onMouseDown = [&](Control&, const MouseEvent&) { form->log.push_back("passing down"); };
        s.press({610, 310});
        s.run();
    }
    s.release({20, 20});  // over another control of the same form
    s.run();
    EXPECT_EQ(form->log, (std::vector<std::string>{"passing down"}));
}

// The desktop's own rule, for any window: a release goes only where its press went.
TEST(ToolkitDesktop, AReleaseGoesOnlyToTheWindowThatTookItsPress) {
    // A window that keeps just the kinds of mouse events it is given. The desktop is driven
    // directly, with no application or form, so the rule is tested apart from the capture between
    // controls.
    struct Recorder : platform::desktop::Window {
        platform::Rect where;
        std::vector<platform::InputEvent::Kind> got;
        platform::Rect frame() const override { return where; }
        bool isShown() const override { return true; }
        void composeInto(platform::Image&, platform::Rect, platform::desktop::PictureOffer*) override {}
        void mouseInput(const platform::InputEvent& e) override { got.push_back(e.kind); }
        void keyInput(const platform::InputEvent&) override {}
        void activationChanged(bool) override {}
        platform::CursorShape cursorAt(platform::Point) override { return platform::CursorShape::arrow; }
    };
    using Kind = platform::InputEvent::Kind;
    platform::desktop::Desktop desktop(800, 600);
    Recorder back, front;
    back.where = {0, 0, 800, 600};
    front.where = {0, 0, 400, 300};
    desktop.attach(back);
    desktop.attach(front);
    // The window shown last lies on top, so the press at {10, 10}, inside both frames, goes to
    // "front".
    desktop.shown(back);
    desktop.shown(front);
    desktop.routeMouse({.kind = Kind::mouseDown, .position = {10, 10}});
    // Detaching the window that holds the press must also forget the press. Were the release
    // routed by position alone, "back" would now get a mouseUp it saw no mouseDown for.
    desktop.detach(front);
    desktop.routeMouse({.kind = Kind::mouseUp, .position = {10, 10}});
    EXPECT_TRUE(back.got.empty()) << "the stray release reached the window beneath";
    // The first release has used up the press, so this one belongs to none. The full pair after it
    // shows that the desktop is not left refusing input.
    desktop.routeMouse({.kind = Kind::mouseUp, .position = {10, 10}});
    EXPECT_TRUE(back.got.empty()) << "a release with no press reached a window";
    desktop.routeMouse({.kind = Kind::mouseDown, .position = {10, 10}});
    desktop.routeMouse({.kind = Kind::mouseUp, .position = {10, 10}});
    EXPECT_EQ(back.got, (std::vector<Kind>{Kind::mouseDown, Kind::mouseUp}));
}

// A click needs both the left button and a release over the pressed control. In the last case the
// release at x = 20 is still reported to "picture", as 20 - 300 = -280, but makes no click.
TEST_F(ToolkitScenario, ClickIsThePrimaryButtonReleasedOverTheSameControl) {
    struct Case {
        MouseButton button;
        platform::Point releaseAt;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {MouseButton::left, {310, 20}, {"picture down 10", "picture up 10", "picture click"}},
        {MouseButton::right, {310, 20}, {"picture down 10", "picture up 10"}},
        {MouseButton::middle, {310, 20}, {"picture down 10", "picture up 10"}},
        {MouseButton::left, {20, 20}, {"picture down 10", "picture up -280"}},
    };
    for (const Case& c : cases) {
        form->log.clear();
        s.press({310, 20}, c.button);
        s.release(c.releaseAt, c.button);
        s.run();
        EXPECT_EQ(form->log, c.expected) << "button " << static_cast<int>(c.button);
    }
}

TEST_F(ToolkitScenario, LaterControlsLieOnTopAndHiddenOnesTakeNoInput) {
    // The point lies in both hotspots, and the logged x tells which one took it: 80 - 60 = 20 for
    // "upper", then 80 - 10 = 70 for "lower" once "upper" is hidden.
    s.click({80, 80});
    s.run();
    EXPECT_EQ(form->log.front(), "upper down 20");
    form->log.clear();
    form->upper.hide();
    s.click({80, 80});
    s.run();
    EXPECT_EQ(form->log.front(), "lower down 70");
    // A windowed control lies above a graphic one defined after it.
    toolkit::Shape late{"late"};
    // "late" covers exactly the panel's rectangle and is parented after it, so by order alone it
    // would win. The panel still takes the click, at 450 - 400 = 50.
    late.setParent(form);
    late.setBounds({400, 10, 100, 100});
    late.onMouseDown = [&](Control&, const MouseEvent&) { form->log.push_back("late"); };
    form->log.clear();
    s.click({450, 50});
    s.run();
    EXPECT_EQ(form->log.front(), "panel down 50");
}

TEST_F(ToolkitScenario, TheGlobalCursorOverridesEveryControlsOwn) {
    s.move({20, 20});
    s.run();
    EXPECT_EQ(s.backend().cursor(), platform::CursorShape::handPoint);
    s.move({250, 300});
    s.run();
    EXPECT_EQ(s.backend().cursor(), platform::CursorShape::arrow);
    s.move({20, 20});
    s.app().setCursor(toolkit::Cursor::hourglass);
    s.run();
    EXPECT_EQ(s.backend().cursor(), platform::CursorShape::hourglass);
    s.app().setCursor(toolkit::Cursor::defaultCursor);
    // No run comes before this check: giving up the global cursor must restore that of the control
    // under the resting mouse at once, without another mouse move.
    EXPECT_EQ(s.backend().cursor(), platform::CursorShape::handPoint);
}

// A form may be closed and released from a handler of its own control, so its memory must outlive
// that handler. The destruction is carried out later in the run.
TEST_F(ToolkitScenario, DestructionWaitsUntilTheHandlerHasReturned) {
    ProbeForm* other = nullptr;
    s.app().createForm(other);
    other->show();
    bool aliveInHandler = false;
    other->lower.onMouseUp = [&](Control&, const MouseEvent&) {
        other->close();  // hides by default
        other->release();
        // The order of the two tests matters: the flag is a member of the form and is read only if
        // the application still owns it.
        aliveInHandler = s.app().owns(other) && !other->destroyed;
        other->log.push_back("still usable");
    };
    s.click({20, 20});
    s.run();
    EXPECT_TRUE(aliveInHandler);
    // From here the pointer is used only as an address to look up; the form behind it is gone.
    EXPECT_FALSE(s.app().owns(other));

    // Close with the free action: destroyed afterwards, and shown until then.
    ProbeForm* third = nullptr;
    s.app().createForm(third);
    // The close handler picks the action by writing to its reference argument. With free, close()
    // does not hide the form as the default action does, so it is still visible when the handler
    // goes on.
    third->onClose = [](toolkit::Form&, toolkit::CloseAction& action) { action = toolkit::CloseAction::free; };
    third->show();
    bool visibleAfterClose = false;
    third->lower.onMouseUp = [&](Control&, const MouseEvent&) {
        third->close();
        visibleAfterClose = third->visible();
    };
    s.click({20, 20});
    s.run();
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_FALSE(s.app().owns(third));
}

TEST_F(ToolkitScenario, AModalFormRefusesInputElsewhereWhileEveryTimerTicks) {
    toolkit::Timer timer;
    int ticks = 0;
    timer.setInterval(100);
    timer.onTimer = [&](toolkit::Timer&) { ++ticks; };
    ProbeForm* dialog = nullptr;
    s.app().createForm(dialog);
    dialog->setClientSize(200, 200);
    bool returned = false;
    form->picture.onClick = [&](Control&) {
        // showModal() runs a loop of its own inside the click handler and returns only when the
        // dialog closes. Until then "returned" stays false, although timers and the scheduled
        // steps go on.
        dialog->showModal();
        returned = true;
    };
    s.click({310, 20});
    // Input to the form beneath is refused while the dialog is up.
    s.at(300ms, [&] { s.press({20, 20}); s.release({20, 20}); });
    s.at(1000ms, [&] {
        EXPECT_TRUE(dialog->visible());
        EXPECT_FALSE(returned);
        dialog->close();
    });
    s.run(2s);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(dialog->visible());
    // An interval of 100 ms over 2 s gives about 20 ticks, and one is allowed to fall outside. A
    // timer stopped by the modal loop, open for about 1 s, would fall far short.
    EXPECT_GE(ticks, 19);
    // The log is not empty, as the press and release on "picture" that opened the dialog are in
    // it, so only the refused press is counted.
    EXPECT_EQ(std::count(form->log.begin(), form->log.end(), "lower down 10"), 0);
}

TEST_F(ToolkitScenario, AFormShownWhileAModalOneIsUpOpensBeneathItAndTheModalKeepsTheInput) {
    ProbeForm* dialog = nullptr;
    ProbeForm* later = nullptr;
    s.app().createForm(dialog);
    s.app().createForm(later);
    dialog->setClientSize(200, 200);
    bool returned = false;
    form->picture.onClick = [&](Control&) {
        dialog->showModal();
        returned = true;
    };
    s.click({310, 20});
    s.at(200ms, [&] { later->show(); });  // a timer's handler shows a screen
    // The back of the stack is the topmost window. Both show() and bringToFront() must leave the
    // modal form there, and it must stay the active one.
    s.at(300ms, [&] {
        EXPECT_EQ(s.app().desktop().stack().back(), dialog) << "the new screen covers the modal form";
        EXPECT_EQ(s.app().desktop().active(), dialog);
        later->bringToFront();
        EXPECT_EQ(s.app().desktop().stack().back(), dialog) << "brought to the front over the modal form";
        // Clicks made in a step are queued and delivered after it returns, so the dialog is closed
        // in a later step, at 400 ms, to give them time to arrive.
        s.click({20, 20});  // beneath the dialog, on the new screen
        s.click({dialog->left() + 20, dialog->top() + 20});  // the dialog's own "lower"
    });
    s.at(400ms, [&] { dialog->close(); });
    s.run(1s);
    EXPECT_TRUE(returned);
    EXPECT_TRUE(later->log.empty()) << "the new screen took input while the modal form was up";
    EXPECT_EQ(dialog->log, (std::vector<std::string>{"lower down 10", "lower up 10", "lower click"}));
    // The form shown during the modal loop lies directly beneath the dialog, so it becomes active
    // when the dialog closes, not the form that opened the dialog.
    EXPECT_EQ(s.app().desktop().active(), later);
}

TEST(ToolkitQuit, AQuitEndsEveryLoopAtOnceModalOnesAndTheErrorReportIncluded) {
    struct Case {
        const char* what;
        // What the click handler does; `box` is a modal-capable form of its own.
        std::function<void(Scenario&, toolkit::Form& box)> handler;
    };
    const Case cases[] = {
        {"a modal form", [](Scenario&, toolkit::Form& box) { box.showModal(); }},
        {"the error report", [](Scenario&, toolkit::Form&) { throw std::runtime_error("Coś poszło źle."); }},
        {"the error report after the course's own termination request",
         [](Scenario& q, toolkit::Form&) {
             q.app().terminate();
             throw std::runtime_error("Coś poszło źle.");
         }},
        {"a message box over a modal form",
         [](Scenario&, toolkit::Form& box) {
             box.onActivate = [](toolkit::Form& f) {
                 // The handler removes itself before raising the message box. The form beneath is
                 // activated again when the box over it goes, and that would otherwise raise a
                 // second box.
                 f.onActivate = nullptr;
                 toolkit::showMessageBox("Drugie okno", "Test");
             };
             box.showModal();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own scenario, because a quit leaves the application quitting and no
        // later case could run in it.
        Scenario q;
        ProbeForm* main = nullptr;
        ProbeForm* box = nullptr;
        q.app().createForm(main);
        q.app().createForm(box);
        box->setClientSize(200, 200);
        q.run();
        main->picture.onClick = [&](Control&) { c.handler(q, *box); };
        q.click({310, 20});
        const platform::Time start = q.now();
        q.backend().queue(start + 100ms, {.kind = platform::InputEvent::Kind::quit});
        // The run is given 10 s, but the quit arrives after 100 ms. A clock that has moved less
        // than 200 ms shows that the nested loops and the outer one all ended early.
        q.run(10s);
        EXPECT_TRUE(q.app().quitting());
        EXPECT_LT(q.now() - start, 200ms) << "the loops went on after the quit";
        EXPECT_FALSE(box->visible());
        EXPECT_EQ(q.app().desktop().modal(), nullptr) << "a modal form is still up";
    }
}

TEST_F(ToolkitScenario, TheFormBeneathIsActivatedWhenTheOneInFrontGoes) {
    int activations = 0;
    // The counter is attached after the fixture has brought the form up, so it counts just the
    // activation caused by the front form going away.
    form->onActivate = [&](toolkit::Form&) { ++activations; };
    ProbeForm* front = nullptr;
    s.app().createForm(front);
    front->setClientSize(100, 100);
    front->show();
    EXPECT_EQ(s.app().desktop().active(), front);
    front->release();
    s.run();
    EXPECT_EQ(s.app().desktop().active(), form);
    EXPECT_EQ(activations, 1);
}

TEST(ToolkitDesktop, ACentredFormOnALargerDesktopLeavesTheMainFormUncovered) {
    Scenario s(1024, 768);
    ProbeForm* main = nullptr;
    ProbeForm* centred = nullptr;
    s.app().createForm(main);
    main->setWindowState(toolkit::WindowState::maximized);
    s.app().createForm(centred);
    s.run();
    centred->show();
    EXPECT_EQ(main->bounds(), (platform::Rect{0, 0, 1024, 768}));
    // Centring halves the spare room: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
    EXPECT_EQ(centred->bounds(), (platform::Rect{112, 84, 800, 600}));
    EXPECT_EQ(s.app().desktop().active(), centred);
    // At x = 50 the point lies left of the centred form, which starts at 112, and hits "lower" at
    // 50 - 10 = 40. The click also raises and activates the main form.
    s.click({50, 30});  // main's own "lower" hotspot, uncovered
    s.run();
    EXPECT_EQ(main->log.front(), "lower down 40");
    EXPECT_EQ(s.app().desktop().stack().back(), main);
    EXPECT_EQ(s.app().desktop().active(), main);
}

TEST_F(ToolkitScenario, ATimerThatFellBehindTicksOnceAndKeepsItsPeriod) {
    toolkit::Timer timer;
    std::vector<long long> at;
    timer.setInterval(100);
    timer.onTimer = [&](toolkit::Timer&) {
        // The clock counts microseconds, so dividing by 1000 gives milliseconds.
        at.push_back(s.now().count() / 1000);
        // Only the first tick stalls. It comes at 100 ms and the sleep ends at 1100, so the ticks
        // due from 200 to 1100 are merged into one, and the next comes at 1200, still on the 100
        // ms grid.
        if (at.size() == 1) s.backend().sleepUntil(s.now() + 1s);  // a stall of a second
    };
    const long long start = s.now().count() / 1000;
    s.run(1450ms);
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[0] - start, 100);
    EXPECT_EQ(at[1] - start, 1100);  // once, straight after the stall
    EXPECT_EQ(at[2] - start, 1200);
}

TEST_F(ToolkitScenario, AnExceptionInAHandlerIsReportedAndTheProgramGoesOn) {
    s.app().setTitle("Test title");
    form->picture.onClick = [](Control&) { throw std::runtime_error("Coś poszło źle."); };
    std::string report;
    s.click({310, 20});
    s.at(100ms, [&] {
        auto* box = dynamic_cast<toolkit::Form*>(s.app().desktop().active());
        // A fatal assertion inside a lambda leaves only the lambda, not the test, so the checks
        // after the run are still carried out.
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->modal());
        report = testing_support::describeBox(*box);
        s.key(platform::vk::enter);  // the OK button has the focus
    });
    s.run(1s);
    // The report is an ordinary modal message box, titled with the application's title and
    // carrying the exception's text.
    EXPECT_EQ(report, "MessageBox \"Test title\" Coś poszło źle.");
    EXPECT_EQ(s.app().desktop().active(), form);
    s.click({20, 20});
    s.run();
    EXPECT_EQ(form->log.back(), "lower click");
}

TEST_F(ToolkitScenario, AMaskShapeAndsEachPixelWithItsColour) {
    form->setColor(platform::rgb(200, 100, 50));
    form->lower.setBrush(toolkit::BrushStyle::solid, platform::colors::white);
    form->lower.setPen(platform::colors::white, 1, toolkit::PenMode::mask);
    form->upper.setShape(toolkit::ShapeKind::roundRect);
    // The hotspot is moved clear of "lower", so that each sampled pixel combines the form's colour
    // with one shape only.
    form->upper.setBounds({200, 200, 119, 39});
    form->upper.setBrush(toolkit::BrushStyle::solid, platform::colors::white);
    form->upper.setPen(platform::colors::blue, 3, toolkit::PenMode::mask);
    EXPECT_EQ(s.pixel(20, 20), platform::rgb(200, 100, 50));    // white mask: unchanged
    // Row 201 lies within the 3-pixel pen along the top edge. The mask works channel by channel:
    // (200, 100, 50) AND (0, 0, 255) is (0, 0, 50), while white keeps all three channels.
    EXPECT_EQ(s.pixel(260, 201), platform::rgb(0, 0, 50));      // blue pen: only blue kept
    EXPECT_EQ(s.pixel(260, 220), platform::rgb(200, 100, 50));  // inside: unchanged
    EXPECT_EQ(s.pixel(200, 200), platform::rgb(200, 100, 50));  // rounded corner: outside
}

TEST_F(ToolkitScenario, AButtonIsPressedByClickEnterSpaceAndItsAccelerator) {
    toolkit::Button button{"Button1"};
    button.setParent(form);
    // The ampersand marks Z as the accelerator, which is why Alt+Z presses the button.
    button.setCaption("&Zamknij");
    button.setBounds({600, 500, 75, 25});
    int presses = 0;
    button.onClick = [&](Control&) { ++presses; };
    // Enter and Space act on the control with the focus, so the button is given it first.
    form->setActiveControl(&button);
    s.click({620, 510});
    s.key(platform::vk::enter);
    s.key(platform::vk::space);
    s.key('Z', platform::shift::altKey);
    s.key('Z');  // without Alt the letter does nothing
    s.run();
    // The four presses are the click, Enter, Space and Alt+Z; the plain Z adds none, even with the
    // button focused.
    EXPECT_EQ(presses, 4);
}

}  // namespace
