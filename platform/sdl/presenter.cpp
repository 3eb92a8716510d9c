#include "platform/sdl/presenter.h"

#include "platform/sdl/renderer_presenter.h"
#include "platform/sdl/window_presenter.h"

namespace platform::sdl {

const Image& withStraightPictures(const Image& desktop, std::span<const StraightPicture> straight, Image& scratch) {
    if (straight.empty()) return desktop;
    scratch = desktop;
    drawStraightPictures(scratch, straight, scratch.bounds());
    return scratch;
}

std::unique_ptr<Presenter> makePresenter(SDL_Window* window, int desktopWidth, int desktopHeight) {
    // SDL is told to give a surface only where the window system has one of
    // its own (see the backend); elsewhere the renderer draws.
    if (SDL_GetWindowSurface(window)) return std::make_unique<WindowPresenter>(window, desktopWidth, desktopHeight);
    return RendererPresenter::create(window, desktopWidth, desktopHeight);
}

}  // namespace platform::sdl
