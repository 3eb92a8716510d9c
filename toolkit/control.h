#pragma once
// Controls: everything that has a place on a form. Graphic controls (pictures,
// shapes, labels) draw on their parent; windowed controls (panels, scroll
// boxes, lists, buttons, forms) hold children and lie above the graphic
// controls of the same parent. Later controls lie above earlier ones.
#include <vector>

#include "platform/graphics/geometry.h"
#include "toolkit/component.h"
#include "toolkit/cursor.h"
#include "toolkit/events.h"
#include "toolkit/painter.h"

namespace toolkit {

class WinControl;
class Form;

class Control : public Component {
public:
    explicit Control(std::string name = {});
    ~Control() override;

    WinControl* parent() const { return parent_; }
    // Joins `parent`'s children on top of those already there (nullptr leaves it).
    void setParent(WinControl* parent);
    Form* form();

    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    platform::Rect bounds() const { return bounds_; }
    void setLeft(int v) { setBounds({v, bounds_.top, bounds_.width, bounds_.height}); }
    void setTop(int v) { setBounds({bounds_.left, v, bounds_.width, bounds_.height}); }
    void setWidth(int v) { setBounds({bounds_.left, bounds_.top, v, bounds_.height}); }
    void setHeight(int v) { setBounds({bounds_.left, bounds_.top, bounds_.width, v}); }
    virtual void setBounds(platform::Rect r);

    bool visible() const { return visible_; }
    virtual void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Visible, and every parent up to a shown form visible as well.
    bool showing() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    Cursor cursor() const { return cursor_; }
    void setCursor(Cursor cursor) { cursor_ = cursor; }

    virtual bool windowed() const { return false; }
    // True when paintEvent paints every pixel of the control's rectangle.
    virtual bool opaque() const { return false; }
    virtual bool canFocus() const { return false; }

    // The control's rectangle in desktop pixels, and conversion of points.
    platform::Rect desktopRect() const;
    // The part of it that its parents let show, in desktop pixels.
    platform::Rect visibleRect() const;
    platform::Point toDesktop(platform::Point local) const;
    platform::Point fromDesktop(platform::Point desktop) const;
    // Asks for the control's area to be painted again.
    void invalidate();
    // The part of the control's rectangle, in its own coordinates, that its
    // painting may touch as it stands; all of it unless the control knows better.
    virtual platform::Rect paintedPart() { return {0, 0, width(), height()}; }
    // What the form paints over this control after painting it, in desktop
    // pixels: its visible children, and the visible controls that lie above it.
    std::vector<platform::Rect> paintedOver();

    // The topmost control under `local` (own coordinates) that takes the mouse.
    virtual Control* hitTest(platform::Point local);

    // Handlers set by whoever builds the form.
    MouseHandler onMouseDown;
    MouseHandler onMouseUp;
    NotifyHandler onClick;
    // Whether a handler answers the mouse on this control.
    bool answersMouse() const { return onMouseDown || onMouseUp || onClick; }

    // Event entry points, one per event; the defaults raise the handlers.
    virtual void mouseDownEvent(const MouseEvent& event);
    virtual void mouseUpEvent(const MouseEvent& event);
    virtual void mouseMoveEvent(const MouseEvent&) {}
    virtual void clickEvent();
    virtual void paintEvent(Painter&) {}
    // The form the control lies on was hidden: what the control can make
    // again when it is next painted may go meanwhile.
    virtual void formHidden() {}

protected:
    virtual void boundsChanged(platform::Rect /*old*/) {}

private:
    friend class WinControl;
    WinControl* parent_ = nullptr;
    platform::Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    Cursor cursor_ = Cursor::defaultCursor;
};

class WinControl : public Control {
public:
    explicit WinControl(std::string name = {});
    ~WinControl() override;

    bool windowed() const override { return true; }
    const std::vector<Control*>& children() const { return children_; }

    Control* hitTest(platform::Point local) override;
    void paintEvent(Painter& painter) override;

    // Where the children's coordinates start, in this control's coordinates
    // (moved by a scroll box, for instance).
    virtual platform::Point childOrigin() const { return {0, 0}; }

    KeyHandler onKeyDown;
    // A key pressed while this control has the keyboard focus. The default raises
    // onKeyDown, then, if the key was not consumed, the control's own key handling.
    virtual void keyDownEvent(KeyEvent& event);

protected:
    // The control's own drawing, under its children.
    virtual void paintBackground(Painter&) {}
    virtual void defaultKeyHandling(KeyEvent&) {}
    void paintChildren(Painter& painter);

private:
    friend class Control;
    std::vector<Control*> children_;
};

// Calls `f` for every control inside `parent`, depth first in definition order.
template <class F>
void forEachDescendant(WinControl& parent, const F& f) {
    for (Control* c : parent.children()) {
        f(*c);
        if (auto* w = dynamic_cast<WinControl*>(c)) forEachDescendant(*w, f);
    }
}

}  // namespace toolkit
