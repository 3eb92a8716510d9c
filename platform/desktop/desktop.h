#pragma once
// The virtual desktop: the stack of top-level windows, which one is active,
// which holds the mouse, which is modal, and the composition of all of them
// into one picture, with the keyboard focus ring of the window on top drawn
// over it. It knows windows only through the small Window interface.
#include <optional>
#include <span>
#include <vector>

#include "platform/desktop/focus_ring.h"
#include "platform/desktop/picture_offer.h"
#include "platform/graphics/image.h"
#include "platform/input.h"
#include "platform/straight_picture.h"

namespace platform::desktop {

class Window {
public:
    virtual ~Window() = default;
    // Where the window lies, in desktop pixels.
    virtual Rect frame() const = 0;
    virtual bool isShown() const = 0;
    // Paints the window into `desktop`, touching only pixels inside `clip`.
    // With an offer (the display takes pictures straight), a picture the
    // window copies as it is may be handed to the offer instead of drawn.
    virtual void composeInto(Image& desktop, Rect clip, PictureOffer* offer) = 0;
    // True when composeInto paints every pixel of the frame: what lies
    // beneath is then not painted at all.
    virtual bool opaque() const { return false; }
    // Input at desktop coordinates.
    virtual void mouseInput(const InputEvent& event) = 0;
    virtual void keyInput(const InputEvent& event) = 0;
    virtual void activationChanged(bool active) = 0;
    virtual CursorShape cursorAt(Point desktopPoint) = 0;
    // What has the keyboard focus and wants its ring shown, in desktop pixels;
    // asked of the window that takes the keys, whenever the desktop is composed.
    virtual std::optional<Rect> focusRing() { return std::nullopt; }
};

class Desktop {
public:
    Desktop(int width, int height);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    Rect bounds() const { return image_.bounds(); }

    // A window joins the desktop on top of the stack and leaves it when destroyed.
    void attach(Window& window);
    void detach(Window& window);
    const std::vector<Window*>& stack() const { return stack_; }  // bottom to top

    // A window that is shown comes to the front and becomes active; while a
    // modal window is up, it comes to the front beneath that window, which
    // stays active.
    void shown(Window& window);
    // A window that is hidden gives up activation to the topmost shown window left.
    void hidden(Window& window);
    // Brings a window to the front; the modal windows stay in front of it.
    void raise(Window& window);
    // Activates a window; while a modal window is up, the activation stays with it.
    void activate(Window* window);
    Window* active() const { return active_; }

    // Modal windows: while one is up, only it takes input.
    void pushModal(Window& window);
    void popModal(Window& window);
    Window* modal() const { return modal_.empty() ? nullptr : modal_.back(); }
    bool acceptsInput(const Window& window) const;

    Window* windowAt(Point p) const;
    Window* topmostShown() const;

    // Routes input: keys to the active window; the mouse to the window under
    // the pointer, where a press on a window in the back brings it to the
    // front. A press takes the mouse for its window until its own button comes
    // up: the release goes to that window wherever the pointer is, and other
    // buttons pressed and released meanwhile act nowhere. A release whose
    // press was refused, or whose window went away, is a stray: it acts
    // nowhere either. Input for a window that a modal window shuts out is refused.
    void routeMouse(const InputEvent& event);
    void routeKey(const InputEvent& event);
    CursorShape cursorAt(Point p) const;

    void invalidate(Rect r);
    void invalidateAll() { invalidate(bounds()); }
    bool dirty() const { return !dirty_.empty(); }
    // Composes what changed since the last call, the focus ring over the
    // windows; returns that region. Each pixel is painted by the windows that
    // show there only: those beneath an opaque window are left out, and the
    // black ground is filled only where no opaque window lies.
    Rect compose();
    // The composed desktop; where a straight picture stands, what the display
    // shows is that picture, and the pixels here are stale.
    const Image& image() const { return image_; }
    // What the windows show in `r` (composed first). The focus ring is an
    // overlay of the display, not part of any window: it is left out.
    Image readBack(Rect r);

    // Whether the display takes pictures straight. While it does, the parts
    // of pictures that nothing covers are left to it (straightPictures())
    // instead of being drawn into image(); when it stops, they are drawn.
    void setPicturesStraight(bool straight);
    // The parts standing, as of the last composition: any composition of a
    // region cuts those it touches (they come back if still straight there).
    std::span<const StraightPicture> straightPictures() const { return straight_; }
    // The focus ring as last composed.
    const std::optional<FocusRing>& focusRing() const { return ring_; }

private:
    void activateTopmost();
    bool isModal(const Window& window) const;
    void moveToTop(Window& window);
    // Asks the window on top where its ring goes; marks the old and the new
    // place changed when it moved.
    void updateFocusRing();
    Rect composeDirty(bool withRing);
    // Forgets the straight parts inside `r`.
    void cutStraight(Rect r);
    Image image_;
    std::vector<Window*> stack_;
    std::vector<Window*> modal_;
    Window* active_ = nullptr;
    // The press that holds the mouse: its button, and its window while that lasts.
    bool pressed_ = false;
    MouseButton pressedButton_ = MouseButton::left;
    Window* capture_ = nullptr;
    Rect dirty_;
    std::optional<FocusRing> ring_;
    bool takesStraight_ = false;
    std::vector<StraightPicture> straight_;
};

}  // namespace platform::desktop
