#include "platform/sdl/presenter.h"

#include "platform/sdl/renderer_presenter.h"
#include "platform/sdl/window_presenter.h"

namespace platform::sdl {

std::unique_ptr<Presenter> makePresenter(SDL_Window* window, int desktopWidth, int desktopHeight) {
    // SDL is told to give a surface only where the window system has one of
    // its own (see the backend); elsewhere the renderer draws.
    if (SDL_GetWindowSurface(window)) return std::make_unique<WindowPresenter>(window, desktopWidth, desktopHeight);
    return RendererPresenter::create(window, desktopWidth, desktopHeight);
}

}  // namespace platform::sdl
