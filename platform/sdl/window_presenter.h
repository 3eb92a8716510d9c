#pragma once
// Shows the desktop in the window through the window's own surface (X11
// shared memory where the server has it), sending the display only the
// pixels that changed, scaled. The picture follows the window's real size:
// where the window system can say how large the window truly is (X11), that
// size counts, even where SDL was told otherwise (a full-screen request that
// no window manager carried out). A surface that is new, lost or resized is
// drawn again whole, borders included.
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/sdl/desktop_scaler.h"
#include "platform/sdl/presenter.h"

namespace platform::sdl {

class WindowPresenter final : public Presenter {
public:
    WindowPresenter(SDL_Window* window, int desktopWidth, int desktopHeight);

    // Sends the part `dirty` of the desktop to the window (all of it when the
    // surface has to be drawn again); false when the window has no surface.
    // At a whole scale into a surface of the desktop's layout, straight
    // pictures go from the picture into the surface, the rest from `desktop`.
    bool present(const Image& desktop, Rect dirty, std::span<const StraightPicture> straight) override;
    bool takesPicturesStraight() override;
    // The window changed (resized, shown again, full screen): the next
    // present looks at its size again and draws everything.
    void windowChanged() override;
    // True until the whole picture has been drawn again.
    bool stale() const override { return stale_; }
    // Shows again what the surface holds (the window was uncovered).
    void showAgain() override;

    // Where the desktop lies in the window's pixels, and the window's size
    // in pixels, as of the last present (or now, before the first).
    Rect viewport() override;
    SDL_Point outputSize() override;

private:
    SDL_Point realSize() const;
    bool refresh();
    bool straightInto(const SDL_Surface& surface) const;

    SDL_Window* window_;
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;  // the window's; SDL owns it
    SDL_Point output_{0, 0};
    bool stale_ = true;
    std::optional<DesktopScaler> scaler_;
    std::vector<Pixel> scratch_;  // for a surface whose format is not the desktop's
    Image shown_;                 // the desktop with straight pictures drawn in, where they cannot go straight
};

}  // namespace platform::sdl
