// A playback on the real backend, picture by picture: a clip whose pictures
// carry their own number (16 stripes along the top, black or white, bit n at
// x = 40 n) and whose sound is an unbroken tone plays through the toolkit's
// media player into a panel of a form on an SDL window, as a lesson does.
// Prints, for the pictures the clip holds:
//   - how many were presented, how many never (dropped);
//   - how late each was presented by the sound's clock (the position when the
//     picture reached the window, less the time the picture was due): the
//     median, the 99th percentile and the worst, and how many came more than
//     half a picture late or after the next picture was due;
//   - the sound's underruns: runs of silence of at least 2 ms inside the tone;
//   - how long a mouse event waited from SDL's queue to the program's loop
//     (one pushed every 97 ms from another thread): the median and the worst.
//
//   playback_watch CLIP
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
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
constexpr int kBits = 16;

struct Present {
    int number;
    platform::Duration position;
};

// The real backend, with each present's picture number and position noted,
// and the wait of each mouse movement.
class WatchedBackend final : public platform::Backend {
public:
    explicit WatchedBackend(platform::sdl::SdlBackend& real) : real_(real) {}

    platform::Time now() const override { return real_.now(); }
    int desktopWidth() const override { return real_.desktopWidth(); }
    int desktopHeight() const override { return real_.desktopHeight(); }
    std::optional<platform::InputEvent> pollEvent() override {
        auto e = real_.pollEvent();
        if (e && e->kind == platform::InputEvent::Kind::mouseMove) {
            const long long pushed = pushedNs.exchange(-1);
            if (pushed >= 0) waits.push_back(std::chrono::duration<double, std::milli>(
                                 Clock::now().time_since_epoch() - std::chrono::nanoseconds(pushed)).count());
        }
        return e;
    }
    void waitEvent(std::optional<platform::Time> deadline) override { real_.waitEvent(deadline); }
    void sleepUntil(platform::Time until) override { real_.sleepUntil(until); }
    bool quitPending() override { return real_.quitPending(); }
    bool needsWholePicture() const override { return real_.needsWholePicture(); }
    bool takesPicturesStraight() override { return real_.takesPicturesStraight(); }
    void present(const platform::Image& desktop, platform::Rect dirty,
                 std::span<const platform::StraightPicture> straight) override {
        real_.present(desktop, dirty, straight);
        if (!player) return;
        // The pixel as the window shows it: from a picture that goes straight, or from the desktop.
        const auto shown = [&](int x, int y) {
            for (const platform::StraightPicture& part : straight)
                if (part.area.contains({x, y})) return part.picture->at(x - part.at.x, y - part.at.y);
            return desktop.at(x, y);
        };
        int number = 0;
        for (int b = 0; b < kBits; ++b)
            if (platform::greenOf(shown(40 * b + 20, 20)) > 128) number |= 1 << b;
        if (presents.empty() || presents.back().number != number) presents.push_back({number, player->position()});
    }
    void setCursor(platform::CursorShape shape) override { real_.setCursor(shape); }
    void setTitle(std::string_view utf8) override { real_.setTitle(utf8); }
    void setIcon(const platform::Image& icon) override { real_.setIcon(icon); }
    platform::audio::Mixer& mixer() override { return real_.mixer(); }
    bool deterministic() const override { return false; }

    toolkit::MediaPlayer* player = nullptr;
    std::vector<Present> presents;
    std::atomic<long long> pushedNs{-1};
    std::vector<double> waits;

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

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: playback_watch CLIP\n");
        return 2;
    }
    const std::filesystem::path clip = std::filesystem::absolute(argv[1]);
    try {
        platform::files::mount("C:\\WATCH\\", clip.parent_path().string());
        platform::sdl::SdlBackend sdl;
        WatchedBackend backend(sdl);
        // The sound as it leaves the mixer: runs of silence while it plays.
        std::mutex heardMutex;
        bool started = false;
        long long zeros = 0;
        std::vector<long long> gaps;
        sdl.mixer().setObserver([&](std::span<const std::int16_t> out) {
            std::lock_guard lock(heardMutex);
            for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
                const bool silent = out[i] == 0 && out[i + 1] == 0;
                if (!silent) {
                    if (started && zeros >= 96) gaps.push_back(zeros);
                    started = true;
                    zeros = 0;
                } else if (started) {
                    ++zeros;
                }
            }
        });
        toolkit::Application app(backend);
        Stage* stage = nullptr;
        app.createForm(stage);
        stage->MP1.setFileName("C:\\WATCH\\" + clip.filename().string());
        stage->MP1.open();
        backend.player = &stage->MP1;
        std::atomic<bool> playing{true};
        std::thread mouse([&] {
            int x = 100;
            while (playing) {
                std::this_thread::sleep_for(std::chrono::milliseconds(97));
                if (backend.pushedNs.load() >= 0) continue;
                SDL_Event e{};
                e.type = SDL_MOUSEMOTION;
                e.motion.x = x = x == 100 ? 101 : 100;
                e.motion.y = 500;
                backend.pushedNs = Clock::now().time_since_epoch().count();
                SDL_PushEvent(&e);
            }
        });
        stage->MP1.play();
        const auto limit = Clock::now() + std::chrono::minutes(5);
        while (stage->MP1.mode() == toolkit::MediaMode::playing && Clock::now() < limit)
            app.runFor(std::chrono::milliseconds(50));
        playing = false;
        mouse.join();
        sdl.mixer().setObserver({});

        // Every picture the clip holds, by the numbers seen, and its due time.
        const int frames = backend.presents.empty() ? 0 : backend.presents.back().number + 1;
        const double frameMs = 1000.0 / 15;  // the clips are made at 15 a second
        std::vector<bool> seen(static_cast<std::size_t>(frames));
        std::vector<double> late;
        int halfLate = 0, overtaken = 0;
        for (const Present& p : backend.presents) {
            if (p.number < 0 || p.number >= frames) continue;
            seen[static_cast<std::size_t>(p.number)] = true;
            const double ms = std::chrono::duration<double, std::milli>(p.position).count() - p.number * frameMs;
            late.push_back(ms);
            if (ms > frameMs / 2) ++halfLate;
            if (ms >= frameMs) ++overtaken;
        }
        const auto shown = static_cast<int>(std::count(seen.begin(), seen.end(), true));
        long long gapFrames = 0;
        for (long long g : gaps) gapFrames += g;
        std::printf("pictures %d presented %d dropped %d\n", frames, shown, frames - shown);
        std::printf("late_ms median %.1f p99 %.1f worst %.1f; over half a picture %d, past the next one %d\n",
                    quantile(late, 0.5), quantile(late, 0.99), quantile(late, 1.0), halfLate, overtaken);
        std::printf("underruns %zu silent_ms %.1f\n", gaps.size(), gapFrames * 1000.0 / platform::audio::kSampleRate);
        std::printf("input_wait_ms median %.2f worst %.2f over %zu events\n", quantile(backend.waits, 0.5),
                    quantile(backend.waits, 1.0), backend.waits.size());
        return 0;
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "playback_watch: %s\n", e.what());
        return 1;
    }
}
