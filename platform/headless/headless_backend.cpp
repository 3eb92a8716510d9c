#include "platform/headless/headless_backend.h"

#include <algorithm>

namespace platform::headless {

HeadlessBackend::HeadlessBackend(int desktopWidth, int desktopHeight)
    : width_(desktopWidth), height_(desktopHeight), screen_(desktopWidth, desktopHeight) {}

void HeadlessBackend::insert(Entry entry) {
    entry.at = std::max(entry.at, now_);
    entry.order = order_++;
    auto it = std::upper_bound(queue_.begin(), queue_.end(), entry,
                               [](const Entry& a, const Entry& b) { return a.at < b.at; });
    queue_.insert(it, std::move(entry));
}

void HeadlessBackend::queue(Time at, InputEvent event) { insert({at, 0, event, {}}); }

void HeadlessBackend::queueStep(Time at, std::function<void()> step) { insert({at, 0, std::nullopt, std::move(step)}); }

std::optional<InputEvent> HeadlessBackend::pollEvent() {
    while (!queue_.empty() && queue_.front().at <= now_) {
        Entry entry = std::move(queue_.front());
        queue_.pop_front();
        if (entry.event) return entry.event;
        // A step runs where the loop would take input: between two events.
        if (entry.step) entry.step();
    }
    return std::nullopt;
}

void HeadlessBackend::waitEvent(std::optional<Time> deadline) {
    std::optional<Time> wake = deadline;
    if (!queue_.empty()) wake = wake ? std::min(*wake, queue_.front().at) : queue_.front().at;
    // With nothing queued and no deadline, nothing can ever happen: time stands still
    // and the caller's own limit ends the loop.
    if (wake && *wake > now_) advanceTo(*wake);
}

void HeadlessBackend::sleepUntil(Time until) {
    if (until > now_) advanceTo(until);
}

bool HeadlessBackend::quitPending() {
    return std::any_of(queue_.begin(), queue_.end(), [this](const Entry& e) {
        return e.at <= now_ && e.event && e.event->kind == InputEvent::Kind::quit;
    });
}

void HeadlessBackend::advanceTo(Time t) {
    now_ = t;
    // The mixer is pulled by the sample count the clock has reached, so the
    // audio never drifts from the virtual time, whatever the steps.
    const auto target = static_cast<std::uint64_t>(t.count()) * audio::kSampleRate / 1'000'000;
    while (samplesPulled_ < target) {
        const std::uint64_t frames = std::min<std::uint64_t>(target - samplesPulled_, audio::kPeriodFrames);
        chunk_.resize(frames * audio::kChannels);
        mixer_.mix(chunk_);
        audio_.insert(audio_.end(), chunk_.begin(), chunk_.end());
        samplesPulled_ += frames;
    }
}

// Like a real display, only the region presented changes what is shown; each
// pixel comes from the desktop or from a straight picture, as in the window.
void HeadlessBackend::present(const Image& desktop, Rect dirty, std::span<const StraightPicture> straight) {
    if (screen_.width() != desktop.width() || screen_.height() != desktop.height())
        screen_ = Image(desktop.width(), desktop.height(), colors::black);
    forEachSource(
        dirty, straight, [&](const Rect& part) { screen_.draw(desktop, {0, 0}, part, false); },
        [&](const StraightPicture& s, const Rect& part) { screen_.draw(*s.picture, s.at, part, false); });
    ++presents_;
    if (onPresent) onPresent(screen_);
}

}  // namespace platform::headless
