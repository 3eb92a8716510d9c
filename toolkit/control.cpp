/*
 * Keeps the tree of controls and answers from it where a control lies, what covers it, which one a
 * point hits and in what order they paint. Positions are relative to the parent, so desktop
 * coordinates come from climbing the parent chain. The order of children_ is the stacking order
 * within each kind, with windowed children above graphic ones, and hit testing, painting and
 * paintedOver all have to agree on it. Changes reach the display through invalidate, which passes
 * the visible rectangle to the form at the root.
 */
#include "toolkit/control.h"

#include <algorithm>

#include "toolkit/form.h"

namespace toolkit {

Control::Control(std::string name) : Component(std::move(name)) {}

Control::~Control() {
    // The form forgets the control while the parent chain still leads to it; setParent(nullptr)
    // cuts that chain, so it comes second.
    if (Form* f = form(); f && static_cast<Control*>(f) != this) f->forget(this);
    setParent(nullptr);
}

void Control::setParent(WinControl* parent) {
    if (parent_ == parent) return;
    // Invalidated twice: here through the old parent, for the place it leaves, and below through
    // the new one, for the place it takes.
    invalidate();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    // Added at the end, so the control becomes the topmost of its kind in the new parent.
    if (parent_) parent_->children_.push_back(this);
    invalidate();
}

Form* Control::form() {
    Control* c = this;
    while (c->parent_) c = c->parent_;
    // Null when the topmost parent is no form, as for a control not yet placed in one.
    return dynamic_cast<Form*>(c);
}

void Control::setBounds(platform::Rect r) {
    if (r == bounds_) return;
    const platform::Rect old = bounds_;
    // The old rectangle is marked before the change and the new one after it, so both the
    // uncovered and the covered area are repainted.
    invalidate();
    bounds_ = r;
    invalidate();
    boundsChanged(old);
}

void Control::setVisible(bool visible) {
    if (visible == visible_) return;
    // invalidate() ignores a hidden control, so hiding marks the area before the flag changes and
    // showing marks it after.
    if (visible_) invalidate();
    visible_ = visible;
    if (visible_) invalidate();
}

bool Control::showing() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

platform::Point Control::toDesktop(platform::Point local) const {
    platform::Point p{local.x + bounds_.left, local.y + bounds_.top};
    // Each parent adds its position and its child origin. Point (1, 1) in a control at (10, 20),
    // inside a parent at (100, 50) with child origin (2, 2), becomes (11, 21) and then (113, 73).
    for (const WinControl* w = parent_; w; w = w->parent_) {
        const platform::Point o = w->childOrigin();
        p = {p.x + o.x + w->bounds_.left, p.y + o.y + w->bounds_.top};
    }
    return p;
}

platform::Point Control::fromDesktop(platform::Point desktop) const {
    // toDesktop only shifts, so subtracting the place where the control's origin lands undoes it.
    const platform::Point zero = toDesktop({0, 0});
    return {desktop.x - zero.x, desktop.y - zero.y};
}

platform::Rect Control::desktopRect() const {
    const platform::Point p = toDesktop({0, 0});
    return {p.x, p.y, bounds_.width, bounds_.height};
}

platform::Rect Control::visibleRect() const {
    platform::Rect r = desktopRect();
    // Each parent cuts off what sticks out of it; the result is empty for a control lying wholly
    // outside one of them.
    for (const WinControl* w = parent_; w; w = w->parent_) r = r.intersected(w->desktopRect());
    return r;
}

namespace {

void addPainted(Control& c, std::vector<platform::Rect>& out) {
    const platform::Rect d = c.desktopRect();
    const platform::Rect part = c.paintedPart().translated(d.left, d.top).intersected(c.visibleRect());
    if (!part.empty()) out.push_back(part);
}

}  // namespace

std::vector<platform::Rect> Control::paintedOver() {
    std::vector<platform::Rect> over;
    if (auto* self = dynamic_cast<WinControl*>(this))
        for (Control* c : self->children())
            if (c->visible()) addPainted(*c, over);
    // In each parent up to the form: windowed controls are painted after the
    // graphic ones, and later ones after earlier ones.
    for (Control* c = this; c->parent_; c = c->parent_) {
        const std::vector<Control*>& siblings = c->parent_->children_;
        const auto own = std::find(siblings.begin(), siblings.end(), c);
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            Control* s = *it;
            if (s == c || !s->visible()) continue;
            // With a graphic A, a windowed B and a graphic C in that order, A is covered by B and
            // C, C by B, and B by neither.
            const bool after = s->windowed() != c->windowed() ? s->windowed() : it > own;
            if (after) addPainted(*s, over);
        }
    }
    return over;
}

void Control::invalidate() {
    Form* f = form();
    if (!f || !showing()) return;
    // Only the part that its parents let show can change on the display.
    const platform::Rect r = visibleRect();
    if (!r.empty()) f->invalidateDesktop(r);
}

Control* Control::hitTest(platform::Point local) {
    // A hidden or disabled control takes no hit, so the search in WinControl::hitTest goes on to
    // what lies beneath it.
    if (!visible_ || !enabled_) return nullptr;
    return platform::Rect{0, 0, bounds_.width, bounds_.height}.contains(local) ? this : nullptr;
}

void Control::mouseDownEvent(const MouseEvent& event) {
    if (onMouseDown) onMouseDown(*this, event);
}

void Control::mouseUpEvent(const MouseEvent& event) {
    if (onMouseUp) onMouseUp(*this, event);
}

void Control::clickEvent() {
    if (onClick) onClick(*this);
}

WinControl::WinControl(std::string name) : Control(std::move(name)) {}

WinControl::~WinControl() {
    // Children that outlive their parent (fields destroyed later) are let go.
    for (Control* c : children_) c->parent_ = nullptr;
    children_.clear();
}

Control* WinControl::hitTest(platform::Point local) {
    if (!visible() || !enabled()) return nullptr;
    // Tested before the children, so the part of a child that sticks out of its parent cannot be
    // hit.
    if (!platform::Rect{0, 0, width(), height()}.contains(local)) return nullptr;
    const platform::Point o = childOrigin();
    const platform::Point inner{local.x - o.x, local.y - o.y};
    // Windowed children lie above graphic ones; within each kind the later lies higher.
    for (bool windowedPass : {true, false}) {
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            Control* c = *it;
            if (c->windowed() != windowedPass) continue;
            if (Control* hit = c->hitTest({inner.x - c->left(), inner.y - c->top()})) return hit;
        }
    }
    return this;
}

void WinControl::paintEvent(Painter& painter) {
    // The topmost windowed child where anything is to be painted: when it is
    // opaque and covers all of it, it paints alone, since nothing beneath it
    // (this control's background, the graphic children) would show.
    const platform::Point o = childOrigin();
    const Painter inner = painter.sub({0, 0, width(), height()});
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Control* c = *it;
        if (!c->windowed() || !c->visible()) continue;
        Painter p = inner.sub({o.x + c->left(), o.y + c->top(), c->width(), c->height()});
        if (p.clip().empty()) continue;
        // Equal clips mean that the child's area holds all that is to be painted.
        if (c->opaque() && p.clip() == painter.clip()) {
            c->paintEvent(p);
            return;
        }
        // Only the topmost candidate is tried; if it leaves something uncovered, the normal order
        // below paints everything.
        break;
    }
    paintBackground(painter);
    paintChildren(painter);
}

void WinControl::paintChildren(Painter& painter) {
    const platform::Point o = childOrigin();
    // The children are clipped to this control's client area.
    Painter inner = painter.sub({0, 0, width(), height()});
    // The reverse of the order in hitTest: what is painted last lies on top and has to be hit
    // first.
    for (bool windowedPass : {false, true}) {
        for (Control* c : children_) {
            if (c->windowed() != windowedPass || !c->visible()) continue;
            Painter p = inner.sub({o.x + c->left(), o.y + c->top(), c->width(), c->height()});
            if (!p.clip().empty()) c->paintEvent(p);
        }
    }
}

void WinControl::keyDownEvent(KeyEvent& event) {
    if (onKeyDown) onKeyDown(*this, event);
    // The handler set from outside runs first and can set the key to 0 to keep the control's own
    // handling from it.
    if (event.key != 0) defaultKeyHandling(event);
}

}  // namespace toolkit
