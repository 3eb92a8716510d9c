/*
 * Drives the program through one shared step: run, runFor and runModal each repeat iterate until
 * their own end condition holds. A round carries out deferred destructions, takes the waiting
 * input, fires due timers, refreshes time sources, repaints, and then sleeps until the next due
 * moment. A handler may open a modal form, which runs the same rounds nested inside the outer one,
 * so forms, timers and the end flags can change during a handler call. Exceptions caught by guard
 * become a message box, itself a modal loop, or a line on standard error.
 */
#include "toolkit/application.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/cp1250.h"
#include "toolkit/message_box.h"
#include "toolkit/timer.h"

namespace toolkit {

Application* Application::instance_ = nullptr;

Application::Application(platform::Backend& backend)
    : Component("Application"), backend_(backend), desktop_(backend.desktopWidth(), backend.desktopHeight()) {
    instance_ = this;
}

Application::~Application() {
    // Every form goes, newest first, each told of its destruction before it goes.
    pendingRelease_.clear();
    while (!forms_.empty()) {
        Form& form = *forms_.back();
        guard([&] { form.destroyEvent(); });
        // The form leaves the list before it is deleted, so owns() no longer finds it while its
        // destructor runs.
        std::unique_ptr<Form> doomed = std::move(forms_.back());
        forms_.pop_back();
        doomed.reset();
    }
    // Cleared only after the forms are gone, so code run by their destruction can still call
    // instance(), which dereferences the pointer unchecked.
    instance_ = nullptr;
}

Application& Application::instance() { return *instance_; }
bool Application::exists() { return instance_ != nullptr; }

void Application::setTitle(std::string title) {
    title_ = std::move(title);
    backend_.setTitle(platform::cp1250ToUtf8(title_));
}

bool Application::owns(const Form* form) const {
    return std::any_of(forms_.begin(), forms_.end(), [form](const auto& f) { return f.get() == form; });
}

void Application::showMainFormOnce() {
    if (mainShown_) return;
    // Set before the show, so that a handler run by it which starts a loop of its own does not
    // show the form again.
    mainShown_ = true;
    if (mainForm_) guard([&] { mainForm_->show(); });
    runDeferred();
}

void Application::run() {
    showMainFormOnce();
    const auto done = [this] { return terminated_; };
    while (!done()) iterate(done);
}

void Application::runFor(platform::Duration duration) {
    const auto outer = runLimit_;
    // Fixed before the main form is shown, so time spent in its handlers counts: a stretch of 500
    // begun at 1000 ends at 1500.
    runLimit_ = now() + duration;
    showMainFormOnce();
    // At least one round, so that what is due now is handled even for no time at all.
    const auto done = [this] { return terminated_; };
    do {
        iterate(done);
    } while (!done() && !limitPassed());
    runLimit_ = outer;
}

void Application::quit() {
    quitting_ = true;
    terminated_ = true;
}

bool Application::quitRequested() {
    if (!quitting_ && backend_.quitPending()) quit();
    return quitting_;
}

bool Application::limitPassed() const { return runLimit_ && now() >= *runLimit_; }

void Application::runModal(Form& form) {
    // The error report is shown even once termination has been asked for: the
    // user reads why, and the program ends when the report is closed.
    const auto done = [this, &form] {
        return quitting_ || (terminated_ && reporting_ == 0) || form.modalResult() != ModalResult::none ||
               !form.visible();
    };
    while (!done()) {
        // Once the stretch given to runFor has run out, one more round lets the
        // form take what is due now; a form still open after it is reported.
        const bool lastRound = limitPassed();
        // Whether the limit had passed was read before this round, so a limit that passes during
        // it still leaves the form one full round more.
        iterate(done);
        if (lastRound && !done()) {
            if (onModalLeftOpen) onModalLeftOpen(form);
            return;
        }
    }
}

void Application::iterate(const std::function<bool()>& done) {
    runDeferred();
    while (auto event = backend_.pollEvent()) {
        dispatch(*event);
        runDeferred();
        // Events not yet taken stay with the backend, for the loop that goes on after this one
        // ends.
        if (done()) return;
    }
    fireDueTimers();
    if (done()) return;
    const platform::Time t = now();
    // timeSourceDue_ runs parallel to timeSources_: the answer of source i is kept at index i,
    // where nextWakeUp reads it.
    for (std::size_t i = 0; i < timeSources_.size(); ++i) timeSourceDue_[i] = timeSources_[i]->refresh(t);
    repaint();
    if (done() || limitPassed()) return;
    backend_.waitEvent(nextWakeUp());
}

// The earliest of the run limit, the timers and the time sources: with 1500, 1200 and 1350 it is
// 1200. Empty when none of them sets a time.
std::optional<platform::Time> Application::nextWakeUp() {
    std::optional<platform::Time> wake = runLimit_;
    const auto earlier = [&wake](platform::Time t) { wake = wake ? std::min(*wake, t) : t; };
    // Once termination has been asked for, timers fire no more.
    if (!terminated_)
        for (Timer* timer : timers_) earlier(timer->due());
    for (const auto& due : timeSourceDue_)
        if (due) earlier(*due);
    return wake;
}

void Application::dispatch(const platform::InputEvent& event) {
    using Kind = platform::InputEvent::Kind;
    switch (event.kind) {
        case Kind::quit: quit(); break;
        case Kind::mouseMove:
        case Kind::mouseDown:
        case Kind::mouseUp:
            if (event.kind == Kind::mouseMove && event.position != mouse_) focusRingShown_ = false;
            mouse_ = event.position;
            desktop_.routeMouse(event);
            break;
        case Kind::keyDown:
        case Kind::keyUp: desktop_.routeKey(event); break;
    }
    // Done after each event, since a handler may have moved or hidden what lies under a pointer
    // that stayed still.
    updateCursor();
}

void Application::fireDueTimers() {
    const platform::Time t = now();
    // Handlers may add or remove timers, so the due ones are copied first; a timer that falls due
    // meanwhile waits for the next round.
    std::vector<Timer*> due;
    for (Timer* timer : timers_)
        if (timer->due() <= t) due.push_back(timer);
    // Earliest first, ties in the order they were added: timers due at 120, 100 and 120 fire
    // second, first, third.
    std::stable_sort(due.begin(), due.end(), [](Timer* a, Timer* b) { return a->due() < b->due(); });
    for (Timer* timer : due) {
        // A handler before this one may have stopped or destroyed the timer.
        if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) continue;
        // Told before its handler runs: a handler that opens a modal loop leads back into this
        // method, where a timer still due would fire again.
        timer->ticked(t);
        guard([&] { timer->timerEvent(); });
        runDeferred();
        updateCursor();
        if (terminated_) return;
    }
}

void Application::releaseForm(Form& form) {
    // A form is listed once only; a second entry would point to a destroyed form after the first
    // was carried out.
    if (std::find(pendingRelease_.begin(), pendingRelease_.end(), &form) == pendingRelease_.end())
        pendingRelease_.push_back(&form);
}

void Application::runDeferred() {
    for (std::size_t i = 0; i < pendingRelease_.size();) {
        Form* form = pendingRelease_[i];
        if (form->busy()) {
            ++i;
            continue;
        }
        // Taken off the list before the destruction, because a handler run by it can reach
        // runDeferred again and would find the same form there.
        pendingRelease_.erase(pendingRelease_.begin() + static_cast<std::ptrdiff_t>(i));
        destroyForm(*form);
        i = 0;  // a destruction may have run handlers that asked for more
    }
}

void Application::destroyForm(Form& form) {
    guard([&] { form.destroyEvent(); });
    // Looked up only after destroyEvent, whose handlers may change forms_ and so invalidate an
    // iterator taken earlier.
    auto it = std::find_if(forms_.begin(), forms_.end(), [&](const auto& f) { return f.get() == &form; });
    if (it == forms_.end()) return;
    std::unique_ptr<Form> doomed = std::move(*it);
    forms_.erase(it);
    if (mainForm_ == doomed.get()) mainForm_ = nullptr;
    doomed.reset();
    updateCursor();
}

void Application::setCursor(Cursor cursor) {
    cursor_ = cursor;
    updateCursor();
}

void Application::updateCursor() {
    platform::CursorShape shape = platform::CursorShape::arrow;
    if (cursor_ == Cursor::hourglass)
        shape = platform::CursorShape::hourglass;
    else if (cursor_ == Cursor::handPoint)
        shape = platform::CursorShape::handPoint;
    else if (cursor_ == Cursor::defaultCursor)
        shape = desktop_.cursorAt(mouse_);
    // The backend is told only of a change; shownCursor_ starts empty, so the first call always
    // gets through.
    if (shownCursor_ != shape) {
        shownCursor_ = shape;
        backend_.setCursor(shape);
    }
}

void Application::guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        showException(error);
    }
}

void Application::showException(const std::exception& error) {
    // A report that fails in turn (or a flood of them) goes to standard error instead.
    if (reporting_ > 4) {
        std::fprintf(stderr, "%s\n", error.what());
        return;
    }
    ++reporting_;
    try {
        showMessageBox(platform::utf8ToCp1250(error.what()), title_);
    } catch (const std::exception& nested) {
        std::fprintf(stderr, "%s\n%s\n", error.what(), nested.what());
    }
    --reporting_;
}

void Application::repaint() {
    desktop_.setPicturesStraight(backend_.takesPicturesStraight());
    const platform::Rect region = desktop_.compose();
    if (backend_.needsWholePicture())
        backend_.present(desktop_.image(), desktop_.bounds(), desktop_.straightPictures());
    else if (!region.empty())
        backend_.present(desktop_.image(), region, desktop_.straightPictures());
}

void Application::addTimer(Timer& timer) { timers_.push_back(&timer); }
void Application::removeTimer(Timer& timer) { std::erase(timers_, &timer); }

void Application::addTimeSource(TimeSource& source) {
    timeSources_.push_back(&source);
    // Due at once, so the next wait does not hold up the source's first refresh.
    timeSourceDue_.push_back(now());
}

void Application::removeTimeSource(TimeSource& source) {
    auto it = std::find(timeSources_.begin(), timeSources_.end(), &source);
    if (it == timeSources_.end()) return;
    // Both vectors lose the same index, or the remaining sources would be paired with each other's
    // due times.
    timeSourceDue_.erase(timeSourceDue_.begin() + (it - timeSources_.begin()));
    timeSources_.erase(it);
}

}  // namespace toolkit
