/*
 * Keeps the timer's place in the application's timer list in step with its settings: each change
 * goes through restart(), which counts a full interval from now.
 */
#include "toolkit/timer.h"

#include "toolkit/application.h"

namespace toolkit {

Timer::Timer(std::string name) : Component(std::move(name)) { restart(); }

Timer::~Timer() {
    if (registered_ && Application::exists()) Application::instance().removeTimer(*this);
}

void Timer::setInterval(int milliseconds) {
    interval_ = milliseconds;
    restart();
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    restart();
}

void Timer::restart() {
    // Settings made before the application exists are only stored; a later setter call registers
    // the timer.
    if (!Application::exists()) return;
    auto& app = Application::instance();
    const bool active = enabled_ && interval_ > 0;
    if (active) {
        due_ = app.now() + std::chrono::milliseconds(interval_);
        if (!registered_) app.addTimer(*this);
        registered_ = true;
    } else if (registered_) {
        app.removeTimer(*this);
        registered_ = false;
    }
}

void Timer::ticked(platform::Time now) {
    const platform::Duration period = std::chrono::milliseconds(interval_);
    // With a period of 100, due 1000 and now 1030 give 1100, keeping the beat; now 1250 gives
    // 1350.
    due_ += period;
    if (due_ <= now) due_ = now + period;
}

void Timer::timerEvent() {
    if (onTimer) onTimer(*this);
}

}  // namespace toolkit
