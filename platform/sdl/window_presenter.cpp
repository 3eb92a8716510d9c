/*
 * Draws the desktop, scaled, into the window's SDL surface and sends the changed part to the
 * display. Each present() begins with refresh(), which fetches the surface and, when needed,
 * measures the output and fits the scaler to it. The flag stale_ ties the methods together: while
 * it is set the whole window is drawn, and only a successful send clears it. The surface belongs
 * to SDL, so it is fetched anew and never freed here.
 */
#include "platform/sdl/window_presenter.h"

#include <algorithm>

#include "platform/sdl/real_window_size.h"
#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {

namespace {

// Surfaces whose pixels are laid out as the desktop's (alpha, where there is
// one, is not looked at by the display).
bool sameLayout(const SDL_Surface& s) {
    return s.format->format == SDL_PIXELFORMAT_RGB888 || s.format->format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

WindowPresenter::WindowPresenter(SDL_Window* window, int desktopWidth, int desktopHeight)
    : window_(window), width_(desktopWidth), height_(desktopHeight) {}

void WindowPresenter::windowChanged() { stale_ = true; }

void WindowPresenter::showAgain() {
    // The surface still holds the last picture, so sending it again is enough. If SDL hands out
    // another surface or the send fails, the next present() draws everything.
    if (!stale_ && surface_ && SDL_GetWindowSurface(window_) == surface_) {
        if (SDL_UpdateWindowSurface(window_) == 0) return;
    }
    stale_ = true;
}

SDL_Point WindowPresenter::realSize() const {
    SDL_Point size{0, 0};
    SDL_GetWindowSizeInPixels(window_, &size.x, &size.y);
    if (const auto real = realWindowSize(window_)) {
        // The smaller of each measure counts: 1000x700 from SDL against a real 800x750 gives
        // 800x700.
        size.x = std::min(size.x, real->x);
        size.y = std::min(size.y, real->y);
    }
    return size;
}

bool WindowPresenter::refresh() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        surface_ = nullptr;
        return false;
    }
    // A new surface holds none of the pixels drawn before, so a partial update would leave the
    // rest undefined.
    if (surface != surface_) stale_ = true;
    surface_ = surface;
    if (stale_ || !scaler_) {
        SDL_Point size = realSize();
        output_ = {std::min(size.x, surface->w), std::min(size.y, surface->h)};
        const Rect v = SdlBackend::viewport(width_, height_, output_.x, output_.y);
        // The scaler is rebuilt only when the viewport differs; a mere repaint keeps it.
        if (!scaler_ || scaler_->viewport() != v) scaler_.emplace(width_, height_, v);
    }
    return true;
}

Rect WindowPresenter::viewport() {
    if (!scaler_) refresh();
    return scaler_ ? scaler_->viewport() : Rect{};
}

SDL_Point WindowPresenter::outputSize() {
    if (!scaler_) refresh();
    return output_;
}

bool WindowPresenter::straightInto(const SDL_Surface& surface) const {
    return scaler_ && scaler_->exact() && sameLayout(surface);
}

// Refreshing first makes the answer hold for the current surface and scale, not for those of the
// last picture.
bool WindowPresenter::takesPicturesStraight() { return refresh() && straightInto(*surface_); }

bool WindowPresenter::present(const Image& shownDesktop, Rect dirty, std::span<const StraightPicture> straight) {
    if (!refresh()) return false;
    const bool whole = stale_;
    const Rect area = whole ? scaler_->viewport() : scaler_->outputArea(dirty);
    // Nothing visible changed, so there is nothing to send. A whole redraw goes on even with an
    // empty viewport, to clear the window.
    if (area.empty() && !whole) return true;
    const bool direct = straightInto(*surface_);
    // Pictures that cannot go straight (the scale or the surface changed since
    // the desktop was composed) are drawn into a copy of the desktop first.
    const Image& desktop = direct ? shownDesktop : withStraightPictures(shownDesktop, straight, shown_);
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
    // The scaler fills only the viewport, so the bars around it are blackened here: an 800x600
    // picture in a 1000x600 output leaves 100 pixels on each side.
    if (whole) SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    if (!area.empty()) {
        if (sameLayout(*surface_)) {
            // SDL counts the pitch in bytes and the scaler in pixels; both accepted layouts take
            // four bytes a pixel.
            const int pitch = surface_->pitch / 4;
            const std::span<Pixel> pixels(static_cast<Pixel*>(surface_->pixels),
                                          static_cast<std::size_t>(pitch) * static_cast<std::size_t>(surface_->h));
            if (direct && !straight.empty()) {
                // Each window pixel written once: from a picture or from the desktop.
                forEachSource(
                    whole ? desktop.bounds() : dirty, straight,
                    [&](const Rect& part) { scaler_->scale(desktop, scaler_->outputArea(part), pixels, pitch, {0, 0}); },
                    [&](const StraightPicture& s, const Rect& part) {
                        scaler_->scalePicture(*s.picture, s.at, part, pixels, pitch, {0, 0});
                    });
            } else {
                scaler_->scale(desktop, area, pixels, pitch, {0, 0});
            }
        } else {
            // Scaled first in the desktop's layout, then converted into the surface's.
            scratch_.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
            // The scratch buffer holds just the area, so its corner is passed as the origin and
            // lands at index 0.
            scaler_->scale(desktop, area, scratch_, area.width, {area.left, area.top});
            // With 2 bytes a pixel and a pitch of 1600, an area at left 10, top 2 starts at byte 2
            // * 1600 + 10 * 2 = 3220.
            auto* first = static_cast<std::uint8_t*>(surface_->pixels) + area.top * surface_->pitch +
                          area.left * surface_->format->BytesPerPixel;
            SDL_ConvertPixels(area.width, area.height, SDL_PIXELFORMAT_ARGB8888, scratch_.data(), area.width * 4,
                              surface_->format->format, first, surface_->pitch);
        }
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    const SDL_Rect rect{area.left, area.top, area.width, area.height};
    // A whole redraw also changed the bars outside `area`, so the full surface is sent.
    const int sent = whole ? SDL_UpdateWindowSurface(window_) : SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    // A surface that went meanwhile (a resize that SDL saw first) is drawn whole next time.
    stale_ = sent != 0;
    return sent == 0;
}

}  // namespace platform::sdl
