#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <thread>

#include "platform/error.h"
#include "platform/sdl/sdl_environment.h"

namespace platform::sdl {

Rect SdlBackend::viewport(int desktopWidth, int desktopHeight, int outputWidth, int outputHeight) {
    if (desktopWidth <= 0 || desktopHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
    // The smaller of the two ratios, compared exactly in integers.
    int w = outputWidth, h = outputHeight;
    if (static_cast<long long>(outputWidth) * desktopHeight > static_cast<long long>(outputHeight) * desktopWidth)
        w = static_cast<int>(static_cast<long long>(outputHeight) * desktopWidth / desktopHeight);
    else
        h = static_cast<int>(static_cast<long long>(outputWidth) * desktopHeight / desktopWidth);
    return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

Point SdlBackend::desktopPixelAt(Rect v, int desktopWidth, int desktopHeight, int x, int y) {
    if (v.empty()) return {0, 0};
    // Pixel centre x + 1/2 in desktop units: (2 (x - left) + 1) * width / (2 viewport width).
    auto along = [](int p, int start, int extent, int size) {
        const long long twice = 2LL * (p - start) + 1;
        if (twice < 0) return 0;
        return static_cast<int>(std::min<long long>(twice * size / (2LL * extent), size - 1));
    };
    return {along(x, v.left, v.width, desktopWidth), along(y, v.top, v.height, desktopHeight)};
}

int SdlBackend::fittingScale(int desktopWidth, int desktopHeight, int usableWidth, int usableHeight) {
    if (desktopWidth <= 0 || desktopHeight <= 0) return 1;
    return std::max(1, std::min(usableWidth / desktopWidth, usableHeight / desktopHeight));
}

SdlBackend::SdlBackend(int desktopWidth, int desktopHeight)
    : width_(desktopWidth),
      height_(desktopHeight),
      start_(SDL_GetPerformanceCounter()),
      input_([this](int x, int y) { return toDesktop(x, y); }) {
    clearEmptyVariables();
    const std::string drivers = displayDrivers();
    if (drivers.empty()) throw Error(noDisplayMessage());
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw Error(displayFailedMessage());
    signals_.start();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_Rect usable{0, 0, width_, height_};
    SDL_GetDisplayUsableBounds(0, &usable);
    // Some window decoration takes room as well: leave a little.
    const int scale = fittingScale(width_, height_, usable.w, usable.h - 40);
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_ * scale, height_ * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw Error(displayFailedMessage());
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw Error(displayFailedMessage());
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    cursors_[static_cast<int>(CursorShape::arrow)] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    cursors_[static_cast<int>(CursorShape::hourglass)] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    cursors_[static_cast<int>(CursorShape::handPoint)] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    audio_ = std::make_unique<audio::AudioOutput>(mixer_);
}

SdlBackend::~SdlBackend() {
    audio_.reset();
    for (SDL_Cursor* c : cursors_)
        if (c) SDL_FreeCursor(c);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Time SdlBackend::now() const {
    const Uint64 ticks = SDL_GetPerformanceCounter() - start_;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    return Time(static_cast<std::int64_t>(ticks / freq * 1'000'000 + (ticks % freq) * 1'000'000 / freq));
}

Rect SdlBackend::outputViewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return viewport(width_, height_, w, h);
}

Point SdlBackend::toDesktop(int x, int y) const {
    // Events come in window coordinates, which on a high-density output are
    // fewer than its pixels.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ww > 0 && wh > 0 && (ww != ow || wh != oh)) {
        x = static_cast<int>(static_cast<long long>(x) * ow / ww);
        y = static_cast<int>(static_cast<long long>(y) * oh / wh);
    }
    return desktopPixelAt(viewport(width_, height_, ow, oh), width_, height_, x, y);
}

void SdlBackend::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw();
}

void SdlBackend::handle(const SDL_Event& e) {
    Translated t = input_.translate(e, SDL_GetModState());
    if (t.toggleFullscreen) toggleFullscreen();
    if (t.redraw) redraw();
    pending_.insert(pending_.end(), t.input.begin(), t.input.end());
}

std::optional<InputEvent> SdlBackend::pollEvent() {
    SDL_Event e;
    while (pending_.empty()) {
        if (SDL_PollEvent(&e)) {
            handle(e);
            continue;
        }
        // SDL queues a key's text right behind the key: with the queue empty,
        // a key still waiting for its character has none.
        if (auto key = input_.flush()) pending_.push_back(*key);
        break;
    }
    if (pending_.empty()) return std::nullopt;
    InputEvent out = pending_.front();
    pending_.pop_front();
    return out;
}

void SdlBackend::waitEvent(std::optional<Time> deadline) {
    while (pending_.empty()) {
        if (input_.holdingKey()) {
            SDL_Event e;
            if (SDL_PollEvent(&e))
                handle(e);
            else if (auto key = input_.flush())
                pending_.push_back(*key);
            continue;
        }
        int timeout = -1;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - now()).count();
            if (left <= 0) return;
            timeout = static_cast<int>(std::min<long long>(left + 1, 1000 * 60));
        }
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, timeout) == 0) {
            if (deadline && now() >= *deadline) return;
            continue;
        }
        handle(e);
    }
}

bool SdlBackend::quitPending() {
    for (const InputEvent& e : pending_)
        if (e.kind == InputEvent::Kind::quit) return true;
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

void SdlBackend::sleepUntil(Time until) {
    const Time t = now();
    if (until > t) std::this_thread::sleep_for(until - t);
}

void SdlBackend::present(const Image& desktop, Rect dirty) {
    const Rect r = dirty.intersected(desktop.bounds());
    if (!r.empty() && desktop.width() == width_ && desktop.height() == height_) {
        const SDL_Rect area{r.left, r.top, r.width, r.height};
        const auto* first = desktop.row(r.top).data() + r.left;
        SDL_UpdateTexture(texture_, &area, first, desktop.width() * static_cast<int>(sizeof(Pixel)));
    }
    redraw();
}

void SdlBackend::redraw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Rect v = outputViewport();
    const SDL_Rect target{v.left, v.top, v.width, v.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void SdlBackend::setCursor(CursorShape shape) {
    if (SDL_Cursor* c = cursors_[static_cast<int>(shape)]) SDL_SetCursor(c);
}

void SdlBackend::setTitle(std::string_view utf8) { SDL_SetWindowTitle(window_, std::string(utf8).c_str()); }

void SdlBackend::setIcon(const Image& icon) {
    if (icon.empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(icon.pixels().data()), icon.width(), icon.height(), 32,
        icon.width() * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

}  // namespace platform::sdl
