#pragma once
// The test backend: no window and no devices. Time is a virtual clock that
// jumps ahead whenever the program waits; input and scenario steps are queued
// at virtual times and consumed by whichever loop runs; the mixer is pulled
// sample-accurately as the clock moves, and what it produced is kept.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::headless {

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(int desktopWidth = 800, int desktopHeight = 600);

    Time now() const override { return now_; }
    int desktopWidth() const override { return width_; }
    int desktopHeight() const override { return height_; }
    std::optional<InputEvent> pollEvent() override;
    void waitEvent(std::optional<Time> deadline) override;
    void sleepUntil(Time until) override;
    bool quitPending() override;
    void present(const Image& desktop, Rect dirty, std::span<const StraightPicture> straight) override;
    // As the window's surface at a whole scale does, unless told not to (to
    // compare the two ways of composing).
    bool takesPicturesStraight() override { return straight_; }
    void setTakesPicturesStraight(bool straight) { straight_ = straight; }
    void setCursor(CursorShape shape) override { cursor_ = shape; }
    void setTitle(std::string_view utf8) override { title_ = utf8; }
    void setIcon(const Image& icon) override { icon_ = icon; }
    audio::Mixer& mixer() override { return mixer_; }
    bool deterministic() const override { return true; }

    // Scenario input, delivered at virtual time `at` (or at once when it lies in the past).
    void queue(Time at, InputEvent event);
    // A scenario step (a check, a change), run by whichever loop is running at `at`.
    void queueStep(Time at, std::function<void()> step);
    // Moves the clock forward without anything else waiting (pulls the mixer).
    void advance(Duration by) { advanceTo(now_ + by); }

    // What the tests read back.
    CursorShape cursor() const { return cursor_; }
    const std::string& title() const { return title_; }
    const Image& icon() const { return icon_; }
    const Image& screen() const { return screen_; }
    int presentCount() const { return presents_; }
    // Called with each picture shown, as it is shown.
    std::function<void(const Image&)> onPresent;
    // Every sample the mixer produced, interleaved stereo at the mixer's rate.
    const std::vector<std::int16_t>& audio() const { return audio_; }
    // Forgets the samples kept so far (for long runs that never listen).
    void forgetAudio() { std::vector<std::int16_t>().swap(audio_); }

private:
    struct Entry {
        Time at;
        std::uint64_t order;
        std::optional<InputEvent> event;
        std::function<void()> step;
    };
    void advanceTo(Time t);
    void insert(Entry entry);

    int width_;
    int height_;
    Time now_{0};
    std::uint64_t samplesPulled_ = 0;
    std::uint64_t order_ = 0;
    std::deque<Entry> queue_;
    audio::Mixer mixer_;
    std::vector<std::int16_t> audio_;
    std::vector<std::int16_t> chunk_;
    CursorShape cursor_ = CursorShape::arrow;
    std::string title_;
    Image icon_;
    Image screen_;
    int presents_ = 0;
    bool straight_ = true;
};

}  // namespace platform::headless
