// Picture against sound on the SDL backend. A clip flashes white at 2 s while
// its sound clicks; it plays through the toolkit's media player into a panel
// of a form on the real backend, as a lesson does. For each run this reports
// the time from the click leaving the mixer (the audio device's pull) to the
// flash being presented on the window, in milliseconds; positive when the
// picture is late. One frame of the clip lasts 66.7 ms.
//   av_sync_bench [RUNS]
// Without a display it draws off screen (SDL_VIDEODRIVER=offscreen).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/error.h"
#include "platform/files/media_folder.h"
#include "platform/sdl/sdl_backend.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/media_player.h"
#include "toolkit/panel.h"

namespace {

using Clock = std::chrono::steady_clock;

// The real backend, with the moment the flash is first presented noted.
class WatchedBackend final : public platform::Backend {
public:
    explicit WatchedBackend(platform::sdl::SdlBackend& real) : real_(real) {}

    platform::Time now() const override { return real_.now(); }
    int desktopWidth() const override { return real_.desktopWidth(); }
    int desktopHeight() const override { return real_.desktopHeight(); }
    std::optional<platform::InputEvent> pollEvent() override { return real_.pollEvent(); }
    void waitEvent(std::optional<platform::Time> deadline) override { real_.waitEvent(deadline); }
    void sleepUntil(platform::Time until) override { real_.sleepUntil(until); }
    bool quitPending() override { return real_.quitPending(); }
    bool needsWholePicture() const override { return real_.needsWholePicture(); }
    void present(const platform::Image& desktop, platform::Rect dirty,
                 std::span<const platform::StraightPicture> straight) override {
        real_.present(desktop, dirty, straight);
        // The pixel as shown: from a picture where one goes straight there.
        platform::Pixel shown = desktop.at(320, 240);
        for (const platform::StraightPicture& s : straight)
            if (s.area.contains({320, 240})) shown = s.picture->at(320 - s.at.x, 240 - s.at.y);
        if (!flash && platform::greenOf(shown) > 200) flash = Clock::now();
    }
    bool takesPicturesStraight() override { return real_.takesPicturesStraight(); }
    void setCursor(platform::CursorShape shape) override { real_.setCursor(shape); }
    void setTitle(std::string_view utf8) override { real_.setTitle(utf8); }
    void setIcon(const platform::Image& icon) override { real_.setIcon(icon); }
    platform::audio::Mixer& mixer() override { return real_.mixer(); }
    bool deterministic() const override { return false; }

    std::optional<Clock::time_point> flash;

private:
    platform::sdl::SdlBackend& real_;
};

class Stage : public toolkit::Form {
public:
    Stage() {
        setBounds({0, 0, 800, 600});
        Panel1.setParent(this);
        Panel1.setBounds({0, 0, 641, 481});
        MP1.setParent(this);
        MP1.setDisplay(&Panel1);
    }
    toolkit::Panel Panel1{"Panel1"};
    toolkit::MediaPlayer MP1{"MP1"};
};

// One run; the offset in ms, or nothing when the flash or the click was missed.
std::optional<double> measure(platform::sdl::SdlBackend& sdl) {
    WatchedBackend backend(sdl);
    std::atomic<long long> clickNs{-1};
    sdl.mixer().setObserver([&clickNs](std::span<const std::int16_t> out) {
        if (clickNs.load() >= 0) return;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (std::abs(out[i]) > 20000) {
                // The stretch leaves now; its frame i / 2 leaves that much later.
                const auto at = Clock::now() + std::chrono::nanoseconds(static_cast<long long>(
                                                   (i / 2) * 1e9 / platform::audio::kSampleRate));
                clickNs = at.time_since_epoch().count();
                return;
            }
    });
    std::optional<double> result;
    {
        toolkit::Application app(backend);
        Stage* stage = nullptr;
        app.createForm(stage);
        stage->MP1.setFileName("C:\\AVSYNC\\flash_click.avi");
        stage->MP1.open();
        stage->MP1.play();
        const auto limit = Clock::now() + std::chrono::seconds(10);
        while (stage->MP1.mode() == toolkit::MediaMode::playing && Clock::now() < limit)
            app.runFor(std::chrono::milliseconds(50));
        if (backend.flash && clickNs.load() >= 0) {
            const auto click = Clock::time_point(Clock::duration(clickNs.load()));
            result = std::chrono::duration<double, std::milli>(*backend.flash - click).count();
        }
    }
    sdl.mixer().setObserver({});
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
        platform::files::mount("C:\\AVSYNC\\", WIRSK_BENCH_CLIP_DIR);
        platform::sdl::SdlBackend sdl;
        std::vector<double> offsets;
        for (int i = 0; i < runs; ++i) {
            const auto offset = measure(sdl);
            if (!offset) {
                std::printf("run %d: the flash or the click was not seen\n", i + 1);
                continue;
            }
            std::printf("run %d: picture %+.1f ms from the sound\n", i + 1, *offset);
            offsets.push_back(*offset);
        }
        if (offsets.empty()) return 1;
        double sum = 0, worst = 0;
        for (double o : offsets) {
            sum += o;
            worst = std::max(worst, std::fabs(o));
        }
        std::printf("av_sync: mean %+.1f ms, worst %.1f ms over %zu runs (one frame: 66.7 ms)\n",
                    sum / static_cast<double>(offsets.size()), worst, offsets.size());
        return 0;
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "av_sync_bench: %s\n", e.what());
        return 1;
    }
}
