/*
 * Drives an application on a virtual display: input and steps are queued at the backend's current
 * virtual time, and nothing reacts until run, runUntil or a modal loop inside them takes them from
 * the queue. A test therefore queues first, runs next and then reads pixels. Mouse events share
 * buttons_, the record of the buttons held, so a press needs its release. The application works on
 * the backend by reference, which fixes the order in which the two are made and destroyed.
 */
#include "tests/support/scenario.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/text/cp1250.h"
#include "toolkit/label.h"

namespace testing_support {

namespace {
unsigned flagOf(platform::MouseButton b) {
    switch (b) {
        case platform::MouseButton::right: return platform::shift::rightButton;
        case platform::MouseButton::middle: return platform::shift::middleButton;
        default: return platform::shift::leftButton;
    }
}
}  // namespace

std::string describeBox(const toolkit::Form& box) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about a text put before a string.
    std::string text = box.name();
    text += " \"";
    text += platform::cp1250ToUtf8(box.caption());
    text += '"';
    // Only direct children are looked at, so a label inside a panel adds nothing.
    for (const toolkit::Control* c : box.children())
        if (const auto* label = dynamic_cast<const toolkit::Label*>(c)) {
            text += ' ';
            text += platform::cp1250ToUtf8(label->caption());
        }
    return text;
}

Scenario::Scenario(int desktopWidth, int desktopHeight)
    : backend_(std::make_unique<platform::headless::HeadlessBackend>(desktopWidth, desktopHeight)),
      app_(std::make_unique<toolkit::Application>(*backend_)) {
    // A box that nothing in the step closed is a box the test did not expect:
    // it fails the test by name instead of being closed unseen.
    app_->onModalLeftOpen = [](toolkit::Form& box) {
        // ADD_FAILURE records the failure without throwing, so control returns to the application.
        ADD_FAILURE() << "a modal box was left open at the end of the step: " << describeBox(box);
    };
}

Scenario::~Scenario() {
    // The application uses the backend, so it goes first. After endApplication the pointer is
    // already empty and this reset does nothing.
    app_.reset();
    backend_.reset();
}

void Scenario::queueMouse(platform::InputEvent::Kind kind, platform::Point p, platform::MouseButton button,
                          unsigned shift) {
    platform::InputEvent e;
    e.kind = kind;
    e.position = p;
    e.button = button;
    e.shift = shift | buttons_;
    backend_->queue(now(), e);
}

// The button passed is only a filler; buttons_ is what makes a move between press and release a
// drag.
void Scenario::move(platform::Point p) { queueMouse(platform::InputEvent::Kind::mouseMove, p, platform::MouseButton::left, 0); }

void Scenario::press(platform::Point p, platform::MouseButton button, unsigned shift) {
    // Set before queueing, so the move and the down both carry the flag; release clears it first,
    // so its move and up do not.
    buttons_ |= flagOf(button);
    queueMouse(platform::InputEvent::Kind::mouseMove, p, button, shift);
    queueMouse(platform::InputEvent::Kind::mouseDown, p, button, shift);
}

void Scenario::release(platform::Point p, platform::MouseButton button, unsigned shift) {
    buttons_ &= ~flagOf(button);
    queueMouse(platform::InputEvent::Kind::mouseMove, p, button, shift);
    queueMouse(platform::InputEvent::Kind::mouseUp, p, button, shift);
}

void Scenario::click(platform::Point p, platform::MouseButton button) {
    press(p, button);
    release(p, button);
}

void Scenario::key(int virtualKey, unsigned shift, unsigned char character) {
    keyDown(virtualKey, shift, character);
    keyUp(virtualKey, shift);
}

void Scenario::keyDown(int virtualKey, unsigned shift, unsigned char character) {
    platform::InputEvent e;
    e.kind = platform::InputEvent::Kind::keyDown;
    e.key = virtualKey;
    e.shift = shift;
    e.character = character;
    backend_->queue(now(), e);
}

void Scenario::keyUp(int virtualKey, unsigned shift) {
    platform::InputEvent e;
    e.kind = platform::InputEvent::Kind::keyUp;
    e.key = virtualKey;
    e.shift = shift;
    backend_->queue(now(), e);
}

void Scenario::at(platform::Duration after, std::function<void()> step) { backend_->queueStep(now() + after, std::move(step)); }

void Scenario::run(platform::Duration duration) { app_->runFor(duration); }

bool Scenario::runUntil(const std::function<bool()>& done, platform::Duration limit, platform::Duration step) {
    const platform::Time end = now() + limit;
    while (!done()) {
        // The last step is not shortened: a limit of 25 ms in steps of 10 lets the clock reach 30.
        // A failed wait asks done twice in a row, so it must bear repeated calls.
        if (now() >= end || app_->terminated()) return done();
        app_->runFor(step);
    }
    return true;
}

// What the display shows: the desktop, or a picture it takes straight.
platform::Pixel Scenario::pixel(int x, int y) {
    app_->repaint();
    return backend_->screen().at(x, y);
}

platform::Image Scenario::screen(platform::Rect r) { return app_->desktop().readBack(r); }

void Scenario::savePng(const std::string& path) {
    app_->repaint();
    const platform::Image& img = backend_->screen();
    // The surface borrows the pixels instead of copying them, so the image has to outlive it, and
    // SDL_FreeSurface leaves them alone. A row is width * 4 bytes, 3200 for 800 pixels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<platform::Pixel*>(img.pixels().data()), img.width(),
                                                        img.height(), 32, img.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

}  // namespace testing_support
