#pragma once
// What the toolkit needs of a backend: time, input, a place to show the
// composed desktop, the mouse cursor, and the audio output. Two backends
// implement it: SDL for people and headless for tests.
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/audio/mixer.h"
#include "platform/graphics/image.h"
#include "platform/input.h"
#include "platform/straight_picture.h"
#include "platform/time.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;

    virtual Time now() const = 0;
    // The size of the desktop that the program composes, in pixels.
    virtual int desktopWidth() const = 0;
    virtual int desktopHeight() const = 0;

    // Takes the next input event, without waiting.
    virtual std::optional<InputEvent> pollEvent() = 0;
    // Waits until an input event is available or `deadline` has come, whichever
    // is first; without a deadline it waits for input alone.
    virtual void waitEvent(std::optional<Time> deadline) = 0;
    // Lets time pass until `until` without handling input: a blocking wait.
    virtual void sleepUntil(Time until) = 0;
    // True when the user has asked the program to quit (closed its window,
    // sent SIGTERM or SIGINT) and the request waits in the input: for the
    // waits that take no input, so that they end early.
    virtual bool quitPending() = 0;

    // Shows the composed desktop (all of it composed); `dirty` is the part
    // that changed since the last present. Where a part of `straight` lies,
    // the display shows that picture, not `desktop`, whose pixels there are stale.
    virtual void present(const Image& desktop, Rect dirty, std::span<const StraightPicture> straight) = 0;
    // True when the display can take the parts of pictures that nothing
    // covers from the pictures themselves (see Desktop::setPicturesStraight);
    // asked before each composition.
    virtual bool takesPicturesStraight() { return false; }
    // True when the display has lost what it showed (a window resized or
    // drawn anew): the next present must come even with nothing changed, and
    // brings the whole desktop.
    virtual bool needsWholePicture() const { return false; }
    virtual void setCursor(CursorShape shape) = 0;
    virtual void setTitle(std::string_view utf8) = 0;
    virtual void setIcon(const Image& icon) = 0;

    virtual audio::Mixer& mixer() = 0;
    // True where time is virtual and media decoding must be exact and repeatable.
    virtual bool deterministic() const = 0;
};

}  // namespace platform
