#pragma once
// A scenario on the headless backend: a virtual desktop, an application on
// it, input queued at the current virtual time and consumed by whichever loop
// runs, the virtual clock moved by running the loop, and the composed pixels.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/headless_backend.h"
#include "toolkit/application.h"

namespace testing_support {

using namespace std::chrono_literals;

// A modal form as a test names it: its name, its caption and the texts of its labels.
std::string describeBox(const toolkit::Form& box);

// A modal box opened in a step must be closed within that step (by a step or
// input queued for it); one still open when the step's time has run out
// fails the test, naming the box.
class Scenario {
public:
    explicit Scenario(int desktopWidth = 800, int desktopHeight = 600);
    ~Scenario();

    platform::headless::HeadlessBackend& backend() { return *backend_; }
    toolkit::Application& app() { return *app_; }
    platform::Time now() const { return backend_->now(); }

    // Input, queued now (after what is already queued for now).
    void move(platform::Point p);
    void press(platform::Point p, platform::MouseButton button = platform::MouseButton::left, unsigned shift = 0);
    void release(platform::Point p, platform::MouseButton button = platform::MouseButton::left, unsigned shift = 0);
    void click(platform::Point p, platform::MouseButton button = platform::MouseButton::left);
    void key(int virtualKey, unsigned shift = 0, unsigned char character = 0);
    // The two halves of a key stroke, for a key held down meanwhile.
    void keyDown(int virtualKey, unsigned shift = 0, unsigned char character = 0);
    void keyUp(int virtualKey, unsigned shift = 0);
    // A step run by whichever loop runs `after` from now.
    void at(platform::Duration after, std::function<void()> step);

    // Runs the message loop for `duration` of virtual time (shows the main window first).
    void run(platform::Duration duration = 0ms);
    // Runs until `done` holds, in steps of `step`, for at most `limit`; returns whether it held.
    bool runUntil(const std::function<bool()>& done, platform::Duration limit, platform::Duration step = 10ms);

    // What the display shows, composed now.
    platform::Pixel pixel(int x, int y);
    platform::Image screen(platform::Rect r);
    // Writes the composed desktop as a PNG (for looking at a failing test).
    void savePng(const std::string& path);

protected:
    // Destroys the application, and with it every screen, before the scenario ends.
    void endApplication() { app_.reset(); }

private:
    void queueMouse(platform::InputEvent::Kind kind, platform::Point p, platform::MouseButton button, unsigned shift);
    std::unique_ptr<platform::headless::HeadlessBackend> backend_;
    std::unique_ptr<toolkit::Application> app_;
    unsigned buttons_ = 0;
};

}  // namespace testing_support
