/*
 * Scales the changed part of the desktop into a streaming texture and shows that texture whole
 * through an SDL renderer. present() lets refresh() fit texture and scaler to the output size,
 * then locks, fills and unlocks the rectangle, and show() brings it to the screen. The flag stale_
 * ties these steps together: while it is set, the next present() redraws the whole output, and
 * only a successful show() there clears it.
 */
#include "platform/sdl/renderer_presenter.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {

std::unique_ptr<RendererPresenter> RendererPresenter::create(SDL_Window* window, int desktopWidth,
                                                             int desktopHeight) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return nullptr;
    return std::unique_ptr<RendererPresenter>(new RendererPresenter(renderer, desktopWidth, desktopHeight));
}

RendererPresenter::RendererPresenter(SDL_Renderer* renderer, int desktopWidth, int desktopHeight)
    : renderer_(renderer), width_(desktopWidth), height_(desktopHeight) {}

RendererPresenter::~RendererPresenter() {
    // The texture goes first: destroying the renderer frees its textures too, and the pointer
    // would then dangle.
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

bool RendererPresenter::refresh() {
    SDL_Point size{0, 0};
    if (SDL_GetRendererOutputSize(renderer_, &size.x, &size.y) != 0 || size.x <= 0 || size.y <= 0) return false;
    if (texture_ && !stale_ && size.x == output_.x && size.y == output_.y) return true;
    if (!texture_ || size.x != output_.x || size.y != output_.y) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
        if (!texture_) return false;
        // A new texture holds no picture yet, so a partial update would leave the rest of it
        // undefined.
        stale_ = true;
    }
    output_ = size;
    const Rect v = SdlBackend::viewport(width_, height_, output_.x, output_.y);
    // A 640x480 desktop on a 1000x600 output gets the viewport {100, 0, 800, 600}, with borders
    // 100 wide at left and right.
    if (!scaler_ || scaler_->viewport() != v) scaler_.emplace(width_, height_, v);
    return true;
}

Rect RendererPresenter::viewport() {
    if (!scaler_) refresh();
    return scaler_ ? scaler_->viewport() : Rect{};
}

SDL_Point RendererPresenter::outputSize() {
    if (!scaler_) refresh();
    return output_;
}

bool RendererPresenter::show() {
    // The renderer's target is drawn whole each time: what a renderer keeps
    // between presents is not to be relied on. The texture holds the picture.
    if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) return false;
    SDL_RenderPresent(renderer_);
    return true;
}

void RendererPresenter::showAgain() {
    // A stale texture is not shown at all; the flag stays set, and SdlBackend::windowEvent() reads
    // it to ask for a redraw.
    if (stale_ || !texture_ || !show()) stale_ = true;
}

bool RendererPresenter::present(const Image& shownDesktop, Rect dirty, std::span<const StraightPicture> straight) {
    const Image& desktop = withStraightPictures(shownDesktop, straight, shown_);
    if (!refresh()) return false;
    // Read only after refresh(), which sets the flag when it makes a new texture.
    const bool whole = stale_;
    // Drawn again whole: the borders round the viewport too.
    const Rect area = whole ? Rect{0, 0, output_.x, output_.y} : scaler_->outputArea(dirty);
    if (area.empty()) return true;
    const SDL_Rect locked{area.left, area.top, area.width, area.height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &locked, &pixels, &pitch) != 0) return false;
    // SDL gives the pitch in bytes, and a row may be longer than the locked width, so rows are
    // stepped by this and not by area.width.
    const int stride = pitch / static_cast<int>(sizeof(Pixel));
    const std::span<Pixel> target(static_cast<Pixel*>(pixels),
                                  static_cast<std::size_t>(stride) * static_cast<std::size_t>(area.height));
    if (whole) {
        for (int y = 0; y < area.height; ++y)
            std::fill_n(target.begin() + static_cast<std::ptrdiff_t>(y) * stride, area.width, colors::black);
    }
    // The locked rectangle's first pixel is output pixel (area.left, area.top).
    scaler_->scale(desktop, area, target, stride, {area.left, area.top});
    SDL_UnlockTexture(texture_);
    const bool shown = show();
    stale_ = !shown;
    return shown;
}

}  // namespace platform::sdl
