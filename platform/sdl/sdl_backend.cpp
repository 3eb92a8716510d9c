#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <utility>

#include "platform/error.h"
#include "platform/sdl/lost_display.h"
#include "platform/sdl/pause.h"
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
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The window's surface straight in the window system's shared memory
    // rather than through an OpenGL texture: only the changed pixels travel,
    // and no OpenGL driver is loaded (on a desktop without a GPU, a software
    // one that redraws the whole window on every update). The environment
    // variable SDL_FRAMEBUFFER_ACCELERATION still decides where it is set.
    // A window system without surfaces of its own (Wayland) then gives none,
    // and the picture goes through a renderer instead (makePresenter).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    endOnLostDisplay(window_);
    presenter_ = makePresenter(window_, width_, height_);
    if (const Image black(width_, height_); !presenter_ || !presenter_->present(black, black.bounds(), {})) {
        presenter_.reset();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw Error(displayFailedMessage());
    }
    // The cursors, the audio device and the icon wait until the first picture
    // is on the screen (or the program first waits for something): the first
    // picture comes sooner, and none of them is needed before it.
}

void SdlBackend::startDeferred() {
    if (started_) return;
    started_ = true;
    if (icon_) {
        applyIcon(*icon_);
        icon_.reset();
    }
    if (cursorWanted_) setCursor(*cursorWanted_);
    audio_ = std::make_unique<audio::AudioOutput>(mixer_);
}

SdlBackend::~SdlBackend() {
    audio_.reset();
    for (SDL_Cursor* c : cursors_)
        if (c) SDL_FreeCursor(c);
    presenter_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Time SdlBackend::now() const {
    const Uint64 ticks = SDL_GetPerformanceCounter() - start_;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    return Time(static_cast<std::int64_t>(ticks / freq * 1'000'000 + (ticks % freq) * 1'000'000 / freq));
}

Point SdlBackend::toDesktop(int x, int y) {
    // Events come in window coordinates, which on a high-density output are
    // fewer than its pixels.
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    if (ww > 0 && wh > 0 && (ww != pw || wh != ph)) {
        x = static_cast<int>(static_cast<long long>(x) * pw / ww);
        y = static_cast<int>(static_cast<long long>(y) * ph / wh);
    }
    return desktopPixelAt(presenter_->viewport(), width_, height_, x, y);
}

void SdlBackend::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Whatever the window manager makes of it (or, without one, nothing at
    // all), the picture is drawn again at the size the window really has.
    presenter_->windowChanged();
    redrawDue_ = true;
}

void SdlBackend::windowEvent(const SDL_WindowEvent& e) {
    redrawDue_ = redrawDue_ || e.event != SDL_WINDOWEVENT_EXPOSED;
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A window manager honours the minimum size; without one (or
            // with one that does not) the window goes back to it by itself.
            if (e.data1 < kMinimumWidth || e.data2 < kMinimumHeight)
                SDL_SetWindowSize(window_, std::max(e.data1, kMinimumWidth), std::max(e.data2, kMinimumHeight));
            presenter_->windowChanged();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            presenter_->showAgain();
            redrawDue_ = redrawDue_ || presenter_->stale();
            break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: presenter_->windowChanged(); break;
        default: break;
    }
}

void SdlBackend::handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) endIfDisplayLost(window_);
    Translated t = input_.translate(e, SDL_GetModState());
    if (t.toggleFullscreen) toggleFullscreen();
    if (e.type == SDL_WINDOWEVENT) windowEvent(e.window);
    pending_.insert(pending_.end(), t.input.begin(), t.input.end());
}

std::optional<InputEvent> SdlBackend::pollEvent() {
    startDeferred();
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
    startDeferred();
    // A window that lost its picture ends the wait, so that it is drawn again.
    while (pending_.empty() && !std::exchange(redrawDue_, false)) {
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
    if (SDL_HasEvent(SDL_QUIT) != SDL_TRUE) return false;
    endIfDisplayLost(window_);
    return true;
}

void SdlBackend::sleepUntil(Time until) {
    startDeferred();
    const Time t = now();
    if (until > t) pauseFor(until - t);
}

void SdlBackend::present(const Image& desktop, Rect dirty, std::span<const StraightPicture> straight) {
    if (desktop.width() != width_ || desktop.height() != height_) return;
    presenter_->present(desktop, dirty, straight);
    startDeferred();
}

void SdlBackend::setCursor(CursorShape shape) {
    if (!started_) {
        cursorWanted_ = shape;
        return;
    }
    static constexpr SDL_SystemCursor kSystemCursors[] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT,
                                                          SDL_SYSTEM_CURSOR_HAND};
    SDL_Cursor*& cursor = cursors_[static_cast<std::size_t>(shape)];
    if (!cursor) cursor = SDL_CreateSystemCursor(kSystemCursors[static_cast<std::size_t>(shape)]);
    if (cursor) SDL_SetCursor(cursor);
}

void SdlBackend::setTitle(std::string_view utf8) { SDL_SetWindowTitle(window_, std::string(utf8).c_str()); }

void SdlBackend::setIcon(const Image& icon) {
    if (icon.empty()) return;
    if (!started_)
        icon_ = icon;
    else
        applyIcon(icon);
}

void SdlBackend::applyIcon(const Image& icon) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(icon.pixels().data()), icon.width(), icon.height(), 32,
        icon.width() * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

}  // namespace platform::sdl
