#pragma once
// A top-level window on the virtual desktop, built from its components.
#include <functional>
#include <optional>
#include <string>

#include "platform/desktop/desktop.h"
#include "toolkit/control.h"

namespace toolkit {

enum class BorderStyle { none, dialog };
enum class Position { designed, screenCenter };
enum class WindowState { normal, maximized };

class Form : public WinControl, public platform::desktop::Window {
public:
    explicit Form(std::string name = {});
    ~Form() override;

    // Texts are Windows-1250, as the form library keeps them.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    platform::Pixel color() const { return color_; }
    void setColor(platform::Pixel color);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle style);
    Position position() const { return position_; }
    void setPosition(Position position) { position_ = position; }
    WindowState windowState() const { return windowState_; }
    void setWindowState(WindowState state);

    // The client area: the part inside the border and caption bar.
    int clientWidth() const;
    int clientHeight() const;
    void setClientSize(int width, int height);
    platform::Point childOrigin() const override;
    void setBounds(platform::Rect r) override;

    // Shown (or hidden) non-modally; showing brings the form to the front and
    // activates it. The show handler runs when a hidden form becomes visible.
    void setVisible(bool visible) override;
    void bringToFront();
    // Closes the form: a modal form ends its modal showing; otherwise the close
    // handler chooses what happens (hide by default; free: destroyed once the
    // running handler has returned).
    void close();
    // Destroys the form once the running handler has returned.
    void release();
    // Shows the form modally and returns when it has been closed.
    ModalResult showModal();
    bool modal() const { return modal_; }
    ModalResult modalResult() const { return modalResult_; }
    void setModalResult(ModalResult result) { modalResult_ = result; }
    // Paints the whole form on the display at once.
    void update();
    // What the display shows in `clientRect` of this form's drawing surface:
    // the composed desktop there, whatever window lies on top.
    platform::Image copyFromSurface(platform::Rect clientRect);

    // With key preview the form's own onKeyDown sees every key first; a key
    // it consumes (sets to 0) goes no further.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool preview) { keyPreview_ = preview; }

    // The keyboard focus. Tab and Shift+Tab move it over the form's stops in
    // their order (toolkit/focus_order.h), round the end, and show the focus
    // ring, which the next mouse movement hides again.
    Control* activeControl() const { return activeControl_; }
    void setActiveControl(Control* control);
    // Lets the form's hotspots (graphic controls that answer the mouse) take
    // the keyboard: Tab visits them too, and Enter or Space, while the ring
    // shows, presses the one focused with the left button and releases it
    // when the key comes up, as the mouse would.
    void setKeyboardAccess(bool on) { keyboardAccess_ = on; }
    bool keyboardAccess() const { return keyboardAccess_; }
    // The control that Escape presses and releases in the same way (nullptr: none).
    void setEscapeControl(Control* control) { escapeControl_ = control; }
    // The stop the keys act on now, if any. A focused hotspot that can no
    // longer be reached (hidden, or covered by another) hands the focus to the
    // stop that takes the mouse at its place; while the ring shows, a form
    // without a focus gives it to its first stop.
    Control* keyboardFocus();

    std::function<void(Form&)> onShow;
    std::function<void(Form&)> onActivate;
    std::function<void(Form&)> onDestroy;
    CloseHandler onClose;

    virtual void showEvent();
    virtual void activateEvent();
    virtual void closeEvent(CloseAction& action);
    virtual void destroyEvent();

    // platform::desktop::Window
    platform::Rect frame() const override { return bounds(); }
    bool isShown() const override { return visible(); }
    void composeInto(platform::Image& desktop, platform::Rect clip, platform::desktop::PictureOffer* offer) override;
    // A form paints its whole frame: its border, its client area's colour, its controls.
    bool opaque() const override { return true; }
    void mouseInput(const platform::InputEvent& event) override;
    void keyInput(const platform::InputEvent& event) override;
    void activationChanged(bool active) override;
    platform::CursorShape cursorAt(platform::Point desktopPoint) override;
    std::optional<platform::Rect> focusRing() override;

    void invalidateDesktop(platform::Rect r);
    // Called by controls that are going away, so no pointer to them is kept.
    void forget(const Control* control);
    // True while one of this form's handlers runs; such a form is not destroyed yet.
    bool busy() const { return busy_ > 0; }

protected:
    // Fills the client area before the components paint; a form whose
    // components cover it all may leave it alone.
    virtual void eraseBackground(Painter& painter);
    void paintBackground(Painter& painter) override;

private:
    friend class Application;
    class BusyScope;
    void applyPosition();
    void paintFrame(Painter& painter);
    bool pressButtonForAccelerator(unsigned char letter);
    void resolveFocus();
    void navigationKey(const KeyEvent& key);
    void pressByKey(Control& control, int key);
    void releaseKeyPress();

    std::string caption_;
    platform::Pixel color_ = platform::colors::buttonFace;
    BorderStyle borderStyle_ = BorderStyle::none;
    Position position_ = Position::designed;
    WindowState windowState_ = WindowState::normal;
    platform::Rect normalBounds_;
    bool modal_ = false;
    bool active_ = false;
    bool attached_ = false;
    bool keyPreview_ = false;
    ModalResult modalResult_ = ModalResult::none;
    Control* activeControl_ = nullptr;
    Control* captured_ = nullptr;
    bool keyboardAccess_ = false;
    Control* escapeControl_ = nullptr;
    // The control a key holds pressed, and that key, until it comes up.
    Control* keyPressed_ = nullptr;
    int keyPressedBy_ = 0;
    int busy_ = 0;
};

}  // namespace toolkit
