/*
 * Runs a top-level window: it sizes and shows itself on the desktop, paints its frame and client
 * area, and turns desktop input into events for its controls. Mouse input goes through the hit
 * test and a captured control; keys pass from accelerators to the form's preview, the focused
 * control and lastly navigation, which can press a hotspot as the mouse would. Both paths share
 * plain pointers to the captured, focused and key-pressed controls, which forget clears when a
 * control goes away. Handlers started by input or activation run inside a BusyScope, so that
 * busy() reports them.
 */
#include "toolkit/form.h"

#include <algorithm>
#include <utility>

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/focus_order.h"
#include "toolkit/text.h"

namespace toolkit {

namespace {

// With a border the client area starts at (3, 21): the border at the left, border plus caption bar
// at the top.
constexpr int kBorder = 3;
constexpr int kCaptionHeight = 18;

platform::CursorShape shapeOf(Cursor cursor) {
    switch (cursor) {
        case Cursor::hourglass: return platform::CursorShape::hourglass;
        case Cursor::handPoint: return platform::CursorShape::handPoint;
        default: return platform::CursorShape::arrow;
    }
}

}  // namespace

// Marks a form as running one of its handlers for as long as the scope lasts.
class Form::BusyScope {
public:
    // A count, not a flag: a handler may run a modal form whose input leads back into this form's
    // code, and the inner scope's end must not clear the outer one.
    explicit BusyScope(Form& form) : form_(form) { ++form_.busy_; }
    ~BusyScope() { --form_.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Form& form_;
};

Form::Form(std::string name) : WinControl(std::move(name)) {
    // A control starts out visible, a form hidden. The qualified call changes only the flag;
    // Form::setVisible would go on to the desktop, which may not exist yet.
    Control::setVisible(false);
    if (Application::exists()) {
        Application::instance().desktop().attach(*this);
        attached_ = true;
    }
}

Form::~Form() {
    if (attached_ && Application::exists()) Application::instance().desktop().detach(*this);
}

void Form::setCaption(std::string caption) {
    caption_ = std::move(caption);
    if (borderStyle_ != BorderStyle::none) invalidate();
}

void Form::setColor(platform::Pixel color) {
    color_ = color;
    invalidate();
}

void Form::setBorderStyle(BorderStyle style) {
    // The client size is read before the style changes, because childOrigin depends on the style.
    // A borderless 200 by 100 form turned into a dialog keeps that client area and grows to 206 by
    // 124.
    const int w = clientWidth(), h = clientHeight();
    borderStyle_ = style;
    setClientSize(w, h);
}

int Form::clientWidth() const { return width() - 2 * childOrigin().x; }
// The origin's x is the border width, so it also serves for the bottom edge, which has no caption
// bar.
int Form::clientHeight() const { return height() - childOrigin().y - childOrigin().x; }

void Form::setClientSize(int w, int h) {
    const platform::Point o = childOrigin();
    setBounds({left(), top(), w + 2 * o.x, h + o.y + o.x});
}

platform::Point Form::childOrigin() const {
    if (borderStyle_ == BorderStyle::none) return {0, 0};
    return {kBorder, kBorder + kCaptionHeight};
}

void Form::setBounds(platform::Rect r) {
    // A maximized form keeps covering the desktop; the size asked for is kept
    // for when it is restored.
    if (windowState_ == WindowState::maximized && Application::exists()) {
        normalBounds_ = r;
        WinControl::setBounds(Application::instance().desktop().bounds());
        return;
    }
    normalBounds_ = r;
    WinControl::setBounds(r);
}

void Form::setWindowState(WindowState state) {
    if (state == windowState_) return;
    // Taken before the state changes, since setBounds then acts by the new state: it either covers
    // the desktop or goes back to this rectangle. Without a stored size the present bounds serve.
    const platform::Rect normal = normalBounds_.empty() ? bounds() : normalBounds_;
    windowState_ = state;
    setBounds(normal);
}

// Goes past Form::setBounds, so normalBounds_ keeps the rectangle last asked for. A 300 by 200
// form on an 800 by 600 desktop is centred at (250, 200).
void Form::applyPosition() {
    if (!Application::exists()) return;
    const platform::Rect desk = Application::instance().desktop().bounds();
    if (windowState_ == WindowState::maximized) {
        WinControl::setBounds(desk);
    } else if (position_ == Position::screenCenter) {
        WinControl::setBounds({(desk.width - width()) / 2, (desk.height - height()) / 2, width(), height()});
    }
}

void Form::setVisible(bool visible) {
    if (visible == this->visible()) {
        if (visible) bringToFront();
        return;
    }
    auto& desktop = Application::instance().desktop();
    if (visible) {
        // The show handler runs while the form is still hidden, so a size it sets is the one that
        // applyPosition centres. Visibility must come before invalidate, as invalidateDesktop
        // ignores a hidden form.
        showEvent();
        applyPosition();
        Control::setVisible(true);
        // The first windowed control in the order has the keys from the start.
        if (!activeControl_) activeControl_ = focus_order::next(*this, nullptr, true, false);
        desktop.shown(*this);
        invalidate();
    } else {
        // Presses in progress end with the hiding, so a later release acts on nothing. The focus
        // is kept for the next showing.
        captured_ = nullptr;
        keyPressed_ = nullptr;
        Control::setVisible(false);
        desktop.hidden(*this);
        forEachDescendant(*this, [](Control& c) { c.formHidden(); });
    }
}

void Form::bringToFront() {
    if (!visible()) return;
    auto& desktop = Application::instance().desktop();
    desktop.raise(*this);
    desktop.activate(this);
}

void Form::close() {
    // A modal form only records its result here; the close handler is not asked, and showModal
    // does the hiding.
    if (modal_) {
        modalResult_ = ModalResult::cancel;
        return;
    }
    CloseAction action = CloseAction::hide;
    closeEvent(action);
    switch (action) {
        case CloseAction::none: break;
        case CloseAction::hide:
        case CloseAction::minimize: hide(); break;
        case CloseAction::free: release(); break;
    }
}

void Form::release() { Application::instance().releaseForm(*this); }

ModalResult Form::showModal() {
    auto& app = Application::instance();
    auto& desktop = app.desktop();
    // Both fields are set before show(), because the show handler may already call close(): that
    // must count as a modal close, and its result must not be reset afterwards.
    modal_ = true;
    modalResult_ = ModalResult::none;
    desktop.pushModal(*this);
    show();
    bringToFront();
    app.runModal(*this);
    desktop.popModal(*this);
    modal_ = false;
    hide();
    const ModalResult result = modalResult_ == ModalResult::none ? ModalResult::cancel : modalResult_;
    return result;
}

void Form::update() { Application::instance().repaint(); }

platform::Image Form::copyFromSurface(platform::Rect clientRect) {
    // Client coordinates are moved by the form's place and then by the border: in a dialog at
    // (100, 50), client point (0, 0) is read at desktop (103, 71).
    const platform::Point origin = toDesktop({0, 0});
    const platform::Point o = childOrigin();
    return Application::instance().desktop().readBack(clientRect.translated(origin.x + o.x, origin.y + o.y));
}

void Form::setActiveControl(Control* control) {
    if (activeControl_ == control) return;
    // Both the control that loses the focus and the one that gains it are painted again, as either
    // may look different with it.
    if (activeControl_) activeControl_->invalidate();
    activeControl_ = control;
    if (control) control->invalidate();
}

// These four are virtual so that a derived form can act without a handler. The test is needed
// because calling an empty std::function throws.
void Form::showEvent() {
    if (onShow) onShow(*this);
}
void Form::activateEvent() {
    if (onActivate) onActivate(*this);
}
void Form::closeEvent(CloseAction& action) {
    if (onClose) onClose(*this, action);
}
void Form::destroyEvent() {
    if (onDestroy) onDestroy(*this);
}

void Form::eraseBackground(Painter& painter) { painter.fill({0, 0, clientWidth(), clientHeight()}, color_); }

void Form::paintBackground(Painter& painter) {
    if (borderStyle_ != BorderStyle::none) paintFrame(painter);
    // The sub-painter's coordinates start at the client area, so eraseBackground can work from (0,
    // 0) whatever the border.
    Painter client = painter.sub({childOrigin().x, childOrigin().y, clientWidth(), clientHeight()});
    eraseBackground(client);
}

void Form::paintFrame(Painter& painter) {
    using namespace platform::colors;
    const int w = width(), h = height();
    // Later fills win where they overlap: the shadow lines take the corner pixels they share with
    // the highlight. The caption bar is one row short of its height, which leaves a line of face
    // colour above the client area.
    painter.fill({0, 0, w, h}, buttonFace);
    painter.fill({0, 0, w, 1}, buttonFace);
    painter.fill({1, 1, w - 2, 1}, buttonHighlight);
    painter.fill({1, 1, 1, h - 2}, buttonHighlight);
    painter.fill({0, h - 1, w, 1}, black);
    painter.fill({w - 1, 0, 1, h}, black);
    painter.fill({1, h - 2, w - 2, 1}, buttonShadow);
    painter.fill({w - 2, 1, 1, h - 2}, buttonShadow);
    painter.fill({kBorder, kBorder, w - 2 * kBorder, kCaptionHeight - 1}, active_ ? highlight : buttonShadow);
    const Font font{"MS Sans Serif", -11, true};
    drawText(painter, {kBorder + 2, kBorder, w - 2 * kBorder - 4, kCaptionHeight - 1}, caption_, font,
             active_ ? highlightText : buttonFace, TextAlign::left);
}

void Form::composeInto(platform::Image& desktop, platform::Rect clip, platform::desktop::PictureOffer* offer) {
    // The painter's origin is the form's corner on the desktop, so painting uses form coordinates
    // while the clip stays in desktop ones.
    Painter painter(desktop, {left(), top()}, clip.intersected(bounds()), offer);
    paintEvent(painter);
}

void Form::mouseInput(const platform::InputEvent& event) {
    using Kind = platform::InputEvent::Kind;
    auto& app = Application::instance();
    const platform::Point local = fromDesktop(event.position);
    BusyScope busy(*this);
    app.guard([&] {
        if (event.kind == Kind::mouseDown) {
            Control* target = hitTest(local);
            if (!target) return;
            // Set before the handler runs, so that forget can clear it if the handler removes the
            // control. A target that cannot take the focus leaves it where it was.
            captured_ = target;
            if (target->canFocus()) setActiveControl(target);
            const platform::Point p = target->fromDesktop(event.position);
            target->mouseDownEvent({event.button, event.shift, p.x, p.y});
        } else if (event.kind == Kind::mouseUp) {
            // The release belongs to the control that took the press; with
            // that control gone it acts nowhere.
            Control* target = captured_;
            // Cleared before the handlers, which may run further input. The click is also decided
            // beforehand, as the mouse-up handler may move or hide things; pressing on one control
            // and releasing over another gives the first a mouse up but no click.
            captured_ = nullptr;
            if (!target) return;
            const platform::Point p = target->fromDesktop(event.position);
            // A click is the primary button pressed and released over the same control.
            const bool click = event.button == MouseButton::left && hitTest(local) == target;
            target->mouseUpEvent({event.button, event.shift, p.x, p.y});
            if (click && target->form() == this) target->clickEvent();
        } else if (event.kind == Kind::mouseMove) {
            // During a press the moves stay with the captured control, so its coordinates may be
            // negative or beyond its size.
            Control* target = captured_ ? captured_ : hitTest(local);
            if (!target) return;
            const platform::Point p = target->fromDesktop(event.position);
            target->mouseMoveEvent({event.button, event.shift, p.x, p.y});
        }
    });
}

bool Form::pressButtonForAccelerator(unsigned char letter) {
    Button* found = nullptr;
    forEachDescendant(*this, [&](Control& c) {
        auto* b = dynamic_cast<Button*>(&c);
        // The walk cannot stop early, so the test of `found` keeps the first match in definition
        // order. The button gets a click alone, without mouse down or up.
        if (!found && b && b->showing() && b->enabled() && b->accelerator() == letter) found = b;
    });
    if (!found) return false;
    setActiveControl(found);
    found->clickEvent();
    return true;
}

void Form::keyInput(const platform::InputEvent& event) {
    using Kind = platform::InputEvent::Kind;
    BusyScope busy(*this);
    Application::instance().guard([&] {
        if (event.kind == Kind::keyUp) {
            // Only the key that began the press ends it; other keys coming up meanwhile change
            // nothing.
            if (keyPressed_ && event.key == keyPressedBy_) releaseKeyPress();
            return;
        }
        if (event.kind != Kind::keyDown) return;
        // Alt and a letter presses the button it names; Ctrl+Alt (Alt Gr) types a letter instead.
        const bool alt = (event.shift & shift::altKey) != 0 && (event.shift & shift::ctrlKey) == 0;
        if (alt && event.key >= 'A' && event.key <= 'Z') {
            if (pressButtonForAccelerator(static_cast<unsigned char>(event.key))) return;
        }
        // Done before any handler sees the key, so that the key acts on what is on the screen now.
        // An Alt letter that no button claims comes this way too, as an ordinary key.
        resolveFocus();
        KeyEvent key{event.key, event.shift, event.character};
        // With key preview the form has the key first.
        if (keyPreview_ && onKeyDown) {
            onKeyDown(*this, key);
            if (key.key == 0) return;
        }
        // The focused windowed control has the key next; what it leaves moves the focus.
        if (auto* target = dynamic_cast<WinControl*>(activeControl_); target && target->showing()) {
            target->keyDownEvent(key);
            if (key.key == 0) return;
        }
        navigationKey(key);
    });
}

void Form::navigationKey(const KeyEvent& key) {
    // Shift stays allowed, since it reverses Tab.
    if ((key.shift & (shift::ctrlKey | shift::altKey)) != 0) return;
    auto& app = Application::instance();
    switch (key.key) {
        case vk::tab:
            app.showFocusRing();
            if (Control* next = focus_order::next(*this, activeControl_, (key.shift & shift::shiftKey) == 0,
                                                  keyboardAccess_))
                setActiveControl(next);
            break;
        case vk::enter:
        case vk::space:
            // Only where the ring shows: the keys never act on a place the user cannot see.
            if (!app.focusRingShown()) break;
            // Windowed controls have already had the key through keyDownEvent, so just hotspots
            // are pressed here.
            if (Control* focus = keyboardFocus(); focus && !focus->windowed()) pressByKey(*focus, key.key);
            break;
        case vk::escape:
            if (escapeControl_ && escapeControl_->showing() && escapeControl_->enabled())
                pressByKey(*escapeControl_, key.key);
            break;
        default: break;
    }
}

void Form::pressByKey(Control& control, int key) {
    // One press at a time, as with one mouse: a key held (auto-repeat) or a
    // mouse button held leaves it alone.
    if (keyPressed_ || captured_) return;
    // Recorded before the handler, so that hiding or deactivating the form from within it cancels
    // the press. The press lands in the middle: (40, 10) on an 80 by 20 control.
    keyPressed_ = &control;
    keyPressedBy_ = key;
    control.mouseDownEvent({MouseButton::left, shift::leftButton, control.width() / 2, control.height() / 2});
}

void Form::releaseKeyPress() {
    // Emptied first, so that a handler which runs further input finds no press pending. As with
    // the mouse, whether it is a click is settled before the mouse-up handler can hide or disable
    // the control.
    Control* control = std::exchange(keyPressed_, nullptr);
    // As a click: the primary button released over the control it pressed.
    const bool click = control->showing() && control->enabled();
    control->mouseUpEvent({MouseButton::left, 0, control->width() / 2, control->height() / 2});
    if (click && control->form() == this) control->clickEvent();
}

void Form::resolveFocus() {
    Control* focus = activeControl_;
    if (!focus || focus->windowed() || !keyboardAccess_ || focus_order::isStop(*this, *focus, true)) return;
    // PAUZA hidden uncovers START beneath it; the focus goes where the mouse would.
    const platform::Rect r = focus->desktopRect();
    // The middle of the old place is tested: a hotspot at (100, 40), 80 by 20 in size, looks at
    // (140, 50). If no stop lies there the focus stays put, and may become usable again later.
    Control* under = hitTest(fromDesktop({r.left + r.width / 2, r.top + r.height / 2}));
    if (under && under != focus && focus_order::isStop(*this, *under, true)) setActiveControl(under);
}

Control* Form::keyboardFocus() {
    // This is more than a getter: it may move the focus. A focus that is no stop at present is
    // kept in activeControl_, but the caller gets nullptr.
    resolveFocus();
    if (!activeControl_ && Application::instance().focusRingShown())
        setActiveControl(focus_order::next(*this, nullptr, true, keyboardAccess_));
    if (!activeControl_ || !focus_order::isStop(*this, *activeControl_, keyboardAccess_)) return nullptr;
    return activeControl_;
}

std::optional<platform::Rect> Form::focusRing() {
    if (!Application::exists() || !Application::instance().focusRingShown()) return std::nullopt;
    Control* focus = keyboardFocus();
    if (!focus) return std::nullopt;
    // The ring goes round the visible part alone, so a control partly scrolled out of its parent
    // has a smaller ring.
    const platform::Rect r = focus->visibleRect();
    if (r.empty()) return std::nullopt;
    return r;
}

void Form::activationChanged(bool active) {
    active_ = active;
    // A key press that this form no longer takes the keys for is dropped.
    if (!active) keyPressed_ = nullptr;
    // The caption bar's colours depend on active_, so a form with a border must be painted again
    // either way.
    if (borderStyle_ != BorderStyle::none) invalidate();
    if (!active) return;
    BusyScope busy(*this);
    Application::instance().guard([&] { activateEvent(); });
}

platform::CursorShape Form::cursorAt(platform::Point desktopPoint) {
    // The captured control decides the cursor during a press, even when the mouse has left it.
    // Otherwise the search climbs from the control to its parents, and the first cursor that is
    // not the default wins; an explicit arrow stops the climb as well.
    Control* c = captured_ ? captured_ : hitTest(fromDesktop(desktopPoint));
    for (; c; c = c->parent())
        if (c->cursor() != Cursor::defaultCursor) return shapeOf(c->cursor());
    return platform::CursorShape::arrow;
}

void Form::invalidateDesktop(platform::Rect r) {
    // Clipped to the form, so a control reaching past its edge does not cause other parts of the
    // desktop to be painted.
    if (visible() && Application::exists()) Application::instance().desktop().invalidate(r.intersected(bounds()));
}

// The pointer is only compared, not followed, so a control may pass itself while it is being
// destroyed. One control can fill several of these roles, hence the separate tests.
void Form::forget(const Control* control) {
    if (captured_ == control) captured_ = nullptr;
    if (activeControl_ == control) activeControl_ = nullptr;
    if (keyPressed_ == control) keyPressed_ = nullptr;
    if (escapeControl_ == control) escapeControl_ = nullptr;
}

}  // namespace toolkit
