#pragma once
// What shows the desktop in the program's window: the window's own surface
// where the window system gives one (X11), SDL's renderer where it does not
// (Wayland). Either sends only the pixels that changed where it can, scaled
// to the window's size in pixels, and draws everything again after a change
// of the window.
#include <SDL.h>

#include <memory>
#include <span>

#include "platform/graphics/image.h"
#include "platform/straight_picture.h"

namespace platform::sdl {

class Presenter {
public:
    virtual ~Presenter() = default;

    // Sends the part `dirty` of the desktop to the window (all of it when the
    // window has to be drawn again): from the straight pictures where they
    // lie, from `desktop` elsewhere; false when nothing could be shown.
    virtual bool present(const Image& desktop, Rect dirty, std::span<const StraightPicture> straight) = 0;
    // Whether it writes straight pictures into the window as they are (a
    // whole scale, the desktop's pixel layout); one that does not draws them
    // into a copy of the desktop first.
    virtual bool takesPicturesStraight() { return false; }
    // The window changed (resized, shown again, full screen): the next
    // present looks at its size again and draws everything.
    virtual void windowChanged() = 0;
    // True until the whole picture has been drawn again.
    virtual bool stale() const = 0;
    // Shows again what was last shown (the window was uncovered).
    virtual void showAgain() = 0;
    // Where the desktop lies in the window's pixels, and the window's size
    // in pixels, as of the last present (or now, before the first).
    virtual Rect viewport() = 0;
    virtual SDL_Point outputSize() = 0;
};

// `desktop` as the display shows it: itself where no picture is straight,
// else `scratch` made its copy with the pictures drawn in.
const Image& withStraightPictures(const Image& desktop, std::span<const StraightPicture> straight, Image& scratch);

// The presenter for `window`: its surface where it has one, else a renderer;
// nothing when the window can show neither.
std::unique_ptr<Presenter> makePresenter(SDL_Window* window, int desktopWidth, int desktopHeight);

}  // namespace platform::sdl
