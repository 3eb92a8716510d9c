#pragma once
// The way from SDL's events into the platform's input: virtual-key codes as
// the desktop the course was made for gives them (function keys, the keypad
// as the Num Lock state says, punctuation by its place on the keyboard), the
// character a key types taken from SDL's text input and carried in
// Windows-1250 (none for a key pressed with Ctrl or Alt alone), mouse buttons with the shift flags, and the window's own
// requests (close, full screen, repaint). It keeps no SDL state of its own
// beyond the key press whose character may still follow, so a table of SDL
// events shows everything it does.
#include <SDL.h>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace platform::sdl {

// What one SDL event asks for.
struct Translated {
    std::vector<InputEvent> input;  // in the order the course receives it
    bool toggleFullscreen = false;  // Alt+Enter, F11
    bool redraw = false;            // the window was uncovered or resized
};

class InputTranslator {
public:
    // Maps window coordinates of mouse events to desktop pixels.
    using ToDesktop = std::function<Point(int x, int y)>;
    explicit InputTranslator(ToDesktop toDesktop);

    // `modifiers` is the keyboard's modifier state now (for mouse events,
    // which carry none of their own).
    Translated translate(const SDL_Event& event, SDL_Keymod modifiers);
    // A key press waits for the text input that SDL queues right behind it;
    // once SDL's queue is empty it is delivered as it stands.
    std::optional<InputEvent> flush();
    bool holdingKey() const { return pendingKey_.has_value(); }
    // The mouse buttons held now, as shift flags.
    unsigned buttons() const { return buttons_; }

private:
    void key(const SDL_KeyboardEvent& event, Translated& out);
    void text(std::string_view utf8, Translated& out);
    void mouseButton(const SDL_MouseButtonEvent& event, SDL_Keymod modifiers, Translated& out);

    ToDesktop toDesktop_;
    std::optional<InputEvent> pendingKey_;
    bool pendingTypes_ = false;  // whether the pending key takes the text that follows
    unsigned buttons_ = 0;
};

// The virtual-key code of a key, 0 for none.
int virtualKey(const SDL_Keysym& key);
// Shift flags of a keyboard modifier state (Alt Gr counts as Ctrl+Alt, as it did).
unsigned shiftFlags(SDL_Keymod modifiers);
// The Windows-1250 characters of a UTF-8 text, those it lacks left out.
std::vector<unsigned char> cp1250Characters(std::string_view utf8);

}  // namespace platform::sdl
