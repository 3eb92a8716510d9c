#pragma once
// The real backend: one resizable SDL window showing the virtual desktop,
// scaled to fit with its aspect kept, the system's cursors, and the audio
// device. It sleeps until the next event or deadline and sends the display
// only what changed. Alt+Enter and F11 switch between a window and the full
// screen. The window is never smaller than kMinimumWidth x kMinimumHeight.
// Closing the window, SIGTERM, SIGINT and SIGHUP ask the program to quit; a
// lost display ends it at once (see lost_display.h).
#include <SDL.h>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/backend.h"
#include "platform/sdl/quit_signals.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/presenter.h"

namespace platform::sdl {

class SdlBackend final : public Backend {
public:
    // Opens the display; throws platform::Error when there is none.
    explicit SdlBackend(int desktopWidth = 800, int desktopHeight = 600);
    ~SdlBackend() override;

    Time now() const override;
    int desktopWidth() const override { return width_; }
    int desktopHeight() const override { return height_; }
    std::optional<InputEvent> pollEvent() override;
    void waitEvent(std::optional<Time> deadline) override;
    void sleepUntil(Time until) override;
    bool quitPending() override;
    void present(const Image& desktop, Rect dirty, std::span<const StraightPicture> straight) override;
    bool takesPicturesStraight() override { return presenter_ && presenter_->takesPicturesStraight(); }
    bool needsWholePicture() const override { return presenter_->stale(); }
    void setCursor(CursorShape shape) override;
    void setTitle(std::string_view utf8) override;
    void setIcon(const Image& icon) override;
    audio::Mixer& mixer() override { return mixer_; }
    bool deterministic() const override { return false; }

    static constexpr int kMinimumWidth = 400;
    static constexpr int kMinimumHeight = 300;

    // The whole multiple of the desktop size that fits `usable` (at least 1).
    static int fittingScale(int desktopWidth, int desktopHeight, int usableWidth, int usableHeight);

    // Where a desktop of `desktopWidth` x `desktopHeight` is shown in an output
    // of `outputWidth` x `outputHeight` pixels: as large as fits, aspect kept, centred.
    static Rect viewport(int desktopWidth, int desktopHeight, int outputWidth, int outputHeight);
    // The desktop pixel shown at output pixel (x, y) of that viewport: the one
    // whose image covers the pixel's centre, as nearest-neighbour scaling
    // draws it; points outside are held to the desktop's edge.
    static Point desktopPixelAt(Rect viewport, int desktopWidth, int desktopHeight, int x, int y);

private:
    // Opens what the first picture does not need; once, after it.
    void startDeferred();
    void applyIcon(const Image& icon);
    void handle(const SDL_Event& event);
    void windowEvent(const SDL_WindowEvent& event);
    void toggleFullscreen();
    Point toDesktop(int x, int y);

    QuitSignals signals_;  // first: the signals are taken from the start
    int width_;
    int height_;
    Uint64 start_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Presenter> presenter_;
    bool redrawDue_ = false;  // a window event asks for the picture to be drawn again
    bool started_ = false;  // the deferred part has been opened
    std::optional<Image> icon_;                // the icon asked for before then
    std::optional<CursorShape> cursorWanted_;  // the cursor asked for before then
    std::array<SDL_Cursor*, 3> cursors_{};  // each made when first shown
    InputTranslator input_;
    std::deque<InputEvent> pending_;
    audio::Mixer mixer_;
    std::unique_ptr<audio::AudioOutput> audio_;
};

}  // namespace platform::sdl
