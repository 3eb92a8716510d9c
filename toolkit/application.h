#pragma once
// The application object: it owns the forms, runs the message loop (and the
// nested loops of modal forms), fires the timers, carries out deferred
// destructions, keeps the global cursor and reports what goes wrong in a handler.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/desktop/desktop.h"
#include "toolkit/cursor.h"
#include "toolkit/form.h"

namespace toolkit {

class Timer;

// Something that changes on its own over time, such as a playing video: the
// loop asks it to bring itself up to date and when it next needs to.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual std::optional<platform::Time> refresh(platform::Time now) = 0;
};

class Application : public Component {
public:
    explicit Application(platform::Backend& backend);
    ~Application() override;

    static Application& instance();
    static bool exists();

    // Windows-1250, as the form library keeps texts.
    const std::string& title() const { return title_; }
    void setTitle(std::string title);

    // Creates a form owned by the application; the first one made this way
    // becomes the main window. `reference` names it from then on.
    template <class T>
    T& createForm(T*& reference) {
        T& form = create(reference);
        if (!mainForm_) mainForm_ = &form;
        return form;
    }
    // Creates a form owned by the application, not a candidate for the main window.
    template <class T>
    T& create(T*& reference) {
        auto form = std::make_unique<T>();
        T& ref = *form;
        reference = &ref;
        forms_.push_back(std::move(form));
        return ref;
    }
    Form* mainForm() const { return mainForm_; }
    bool owns(const Form* form) const;

    // Runs the message loop until termination is requested; shows the main window first.
    void run();
    // Runs the loop for a stretch of (virtual) time, then returns: for tests.
    void runFor(platform::Duration duration);
    // For tests: told of a form still shown modally when the stretch given to
    // runFor has run out (after the form has taken what was due by then); the
    // modal showing then ends, so that runFor can return.
    std::function<void(Form&)> onModalLeftOpen;
    // The course's own termination request: the loop ends once the handler
    // that made it has returned (an error report still shows first).
    void terminate() { terminated_ = true; }
    bool terminated() const { return terminated_; }
    // The user's request to quit from outside the course (the window closed,
    // SIGTERM, SIGINT): every loop ends at once, modal ones and the error
    // report included, and so do the waits that take no input.
    void quit();
    bool quitting() const { return quitting_; }
    // True once a quit has been asked for or waits in the input.
    bool quitRequested();

    // Deferred destruction: the form is destroyed once the handler that asked
    // for it, and every handler of the form, has returned.
    void releaseForm(Form& form);

    // The global cursor; anything but the default overrides every control's.
    Cursor cursor() const { return cursor_; }
    void setCursor(Cursor cursor);

    // The keyboard focus ring: shown from the first Tab on, hidden again by the
    // next movement of the mouse.
    bool focusRingShown() const { return focusRingShown_; }
    void showFocusRing() { focusRingShown_ = true; }

    platform::desktop::Desktop& desktop() { return desktop_; }
    platform::Backend& backend() { return backend_; }
    platform::Time now() const { return backend_.now(); }

    // Runs `handler`; an exception that leaves it is reported in the standard
    // error report and goes no further.
    void guard(const std::function<void()>& handler);
    void showException(const std::exception& error);

    // Composes what changed and shows it.
    void repaint();

    // Used by the toolkit's own parts.
    void addTimer(Timer& timer);
    void removeTimer(Timer& timer);
    void addTimeSource(TimeSource& source);
    void removeTimeSource(TimeSource& source);
    void runModal(Form& form);

private:
    // Whether the stretch of time given to runFor has passed.
    bool limitPassed() const;
    // One round of the message loop; `done` is the calling loop's own end.
    void iterate(const std::function<bool()>& done);
    void dispatch(const platform::InputEvent& event);
    void fireDueTimers();
    std::optional<platform::Time> nextWakeUp();
    void runDeferred();
    void destroyForm(Form& form);
    void updateCursor();
    void showMainFormOnce();

    static Application* instance_;
    platform::Backend& backend_;
    platform::desktop::Desktop desktop_;
    std::string title_;
    std::vector<std::unique_ptr<Form>> forms_;
    Form* mainForm_ = nullptr;
    std::vector<Form*> pendingRelease_;
    std::vector<Timer*> timers_;
    std::vector<TimeSource*> timeSources_;
    std::vector<std::optional<platform::Time>> timeSourceDue_;
    Cursor cursor_ = Cursor::defaultCursor;
    platform::Point mouse_{-1, -1};
    std::optional<platform::CursorShape> shownCursor_;
    std::optional<platform::Time> runLimit_;
    bool terminated_ = false;
    bool quitting_ = false;
    bool mainShown_ = false;
    bool focusRingShown_ = false;
    int reporting_ = 0;
};

}  // namespace toolkit
