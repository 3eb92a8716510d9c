#pragma once
// Shows the desktop through an SDL renderer, for window systems that give a
// window no surface of its own (Wayland): the desktop is scaled, as on a
// surface, into a streaming texture of the window's size in pixels, only the
// changed rectangle of it each time, and the texture is then shown whole.
// On a high-density output the window's pixels are the output's, so the
// desktop is shown at the output's scale pixel for pixel.
#include <SDL.h>

#include <optional>

#include "platform/sdl/desktop_scaler.h"
#include "platform/sdl/presenter.h"

namespace platform::sdl {

class RendererPresenter final : public Presenter {
public:
    // Takes the window's renderer (one that SDL chooses for this window
    // system); nothing when no renderer can be made.
    static std::unique_ptr<RendererPresenter> create(SDL_Window* window, int desktopWidth, int desktopHeight);
    ~RendererPresenter() override;
    RendererPresenter(const RendererPresenter&) = delete;
    RendererPresenter& operator=(const RendererPresenter&) = delete;

    bool present(const Image& desktop, Rect dirty, std::span<const StraightPicture> straight) override;
    void windowChanged() override { stale_ = true; }
    bool stale() const override { return stale_; }
    void showAgain() override;
    Rect viewport() override;
    SDL_Point outputSize() override;

private:
    RendererPresenter(SDL_Renderer* renderer, int desktopWidth, int desktopHeight);
    // Follows the renderer's output size: a new texture and scaler where it changed.
    bool refresh();
    bool show();

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    SDL_Texture* texture_ = nullptr;
    SDL_Point output_{0, 0};
    bool stale_ = true;
    std::optional<DesktopScaler> scaler_;
    Image shown_;  // the desktop with straight pictures drawn in, where there are any
};

}  // namespace platform::sdl
