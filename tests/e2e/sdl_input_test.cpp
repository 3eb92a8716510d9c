// The SDL backend's translation of SDL events into the platform's input, as
// tables of SDL events: what the real backend delivers for each key, text,
// button and window event, without a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_environment.h"
#include "platform/sdl/sdl_input.h"

namespace {

using platform::InputEvent;
using platform::sdl::InputTranslator;
using Kind = InputEvent::Kind;
namespace vk = platform::vk;
namespace shift = platform::shift;

// SDL_Event is a union, so the zeroing leaves no stray field behind. The modifiers travel inside
// the key event itself; the ones given to Feed::feed are a separate input, meant for mouse events.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    return e;
}

// SDL_strlcpy cuts the text to the event's fixed buffer and ends it with a zero, so the test
// strings must stay short. The text is UTF-8, as SDL delivers it: "ś" is two bytes here, though
// the course gets it as one.
SDL_Event textEvent(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

// The position is in window pixels. Feed's translator halves it, so 100, 60 here is expected as
// 50, 30 in the input.
SDL_Event buttonEvent(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Which window event it is goes into `window.event`; `type` is the same for them all.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Runs SDL events through a translator as the backend does: each event, and
// a flush whenever SDL's queue would be empty (after the last one).
struct Feed {
    // Stands in for the scaling of a window at twice the desktop's size. Because the mapping is
    // not the identity, a position passed on unmapped would show as a difference: (102, 60) must
    // come out as (51, 30).
    InputTranslator translator{[](int x, int y) { return platform::Point{x / 2, y / 2}; }};
    // Grows across calls of feed(), in the order in which the translator gives the events out.
    std::vector<InputEvent> input;
    // Counted rather than kept as a flag, so that a toggle made twice, by a key repeat for
    // instance, shows as 2.
    int fullscreenToggles = 0;
    int redraws = 0;

    // `modifiers` holds for the whole list, as if the keyboard did not change during it. The
    // translator keeps its state between calls, so a button pressed in one call is still down in
    // the next.
    void feed(const std::vector<SDL_Event>& events, SDL_Keymod modifiers = KMOD_NONE) {
        for (const SDL_Event& e : events) {
            platform::sdl::Translated t = translator.translate(e, modifiers);
            // One SDL event may give no input, one or several. A key press is held back for the
            // text that may follow it, so it can come out with a later event.
            input.insert(input.end(), t.input.begin(), t.input.end());
            fullscreenToggles += t.toggleFullscreen;
            redraws += t.redraw;
        }
        // Without this a press at the end of the list would stay pending and be missing from
        // `input`: no later event comes to push it out.
        if (auto k = translator.flush()) input.push_back(*k);
    }
};

// What the course receives, one event in a line, every field told: two
// lists of these compare whole and show where they part.
std::string describe(const InputEvent& e) {
    // Indexed by the value of the kind, so the names must stand in the order of InputEvent::Kind,
    // and a new kind needs its name here too.
    static constexpr const char* kinds[] = {"mouseMove", "mouseDown", "mouseUp", "keyDown", "keyUp", "quit"};
    char line[160];
    // Characters are printed as hexadecimal codes, since a byte such as 0x9C is not valid UTF-8 by
    // itself and would be unreadable in a failure message.
    std::snprintf(line, sizeof line, "%s key=0x%02X char=0x%02X shift=0x%02X button=%d at=(%d,%d)",
                  kinds[static_cast<int>(e.kind)], static_cast<unsigned>(e.key), static_cast<unsigned>(e.character),
                  e.shift, static_cast<int>(e.button), e.position.x, e.position.y);
    return line;
}

// Gives a list of strings, which EXPECT_EQ can both compare and print element by element.
std::vector<std::string> describe(const std::vector<InputEvent>& events) {
    std::vector<std::string> out;
    for (const InputEvent& e : events) out.push_back(describe(e));
    return out;
}

// Button and position keep the defaults of InputEvent. As describe() prints them too, a key event
// from the translator must carry the same defaults to match.
InputEvent keyInput(Kind kind, int key, unsigned shiftState, unsigned char character = 0) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    e.shift = shiftState;
    e.character = character;
    return e;
}

// A key pressed and released as the course receives it: the press with the
// character it types, the release with none.
std::vector<InputEvent> typed(int key, unsigned shiftState, unsigned char character = 0) {
    // Both events get the same shift flags, so this suits keys pressed while the modifiers stay
    // held. The modifier keys change the flags themselves and build their pairs by hand.
    return {keyInput(Kind::keyDown, key, shiftState, character), keyInput(Kind::keyUp, key, shiftState)};
}

// A key pressed and released as SDL reports it: the press, the text SDL
// queues behind it if the key types any, the release.
std::vector<SDL_Event> pressed(SDL_Keycode sym, SDL_Scancode code, Uint16 mod, const char* text = nullptr) {
    // The text stands between press and release, because the translator has to join it to the
    // press before it. A null `text` means that SDL queues none, which differs from text that is
    // sent and must be dropped.
    std::vector<SDL_Event> events{keyEvent(SDL_KEYDOWN, sym, code, mod)};
    if (text) events.push_back(textEvent(text));
    events.push_back(keyEvent(SDL_KEYUP, sym, code, mod));
    return events;
}

// One line of the table: the SDL events go through a fresh Feed, and what comes out must equal
// `expected` in full. An empty `expected` says that nothing may reach the course.
struct Row {
    std::string what;
    std::vector<SDL_Event> events;
    std::vector<InputEvent> expected;
    // Passed to Feed::feed as the modifiers. Key rows leave it at KMOD_NONE, since their events
    // carry their own.
    SDL_Keymod held = KMOD_NONE;  // the keyboard's state when a mouse event comes
    // Stands last, so a row that sets it has to spell out `held` before it.
    int fullscreenToggles = 0;
};

// Every key, keypad key, mouse button and text that can reach the program on
// the keyboards its users have (US and Polish layouts, with Alt Gr), each
// with what the course receives for it.
std::vector<Row> everyEvent() {
    using platform::MouseButton;
    // Short names for the shift flags the course sees. They are not SDL's KMOD bits: left and
    // right Shift both become `shf`, and Alt Gr becomes `alt | ctrl`.
    constexpr unsigned none = 0, shf = shift::shiftKey, alt = shift::altKey, ctrl = shift::ctrlKey;
    std::vector<Row> rows;
    // Builds a row for one key from both sides: what SDL sends (sym, code, mod, text) and what
    // must arrive (vkey, flags, character). The text is copied into the event during the call, so
    // a pointer into a local string is enough.
    const auto key = [&](std::string what, SDL_Keycode sym, SDL_Scancode code, Uint16 mod, const char* text, int vkey,
                         unsigned flags, unsigned char character) {
        rows.push_back({std::move(what), pressed(sym, code, mod, text), typed(vkey, flags, character)});
    };

    // Letters and digits, each one: the virtual key is the capital, the character what was typed.
    for (int i = 0; i < 26; ++i) {
        const std::string letter(1, static_cast<char>('a' + i));
        // SDL's letter keycodes are the small ASCII letters and its letter scancodes run from A to
        // Z, so one offset serves all four values: i = 2 gives SDLK_c, SDL_SCANCODE_C, 'C' and
        // 'c'.
        key("letter " + letter, SDLK_a + i, static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), KMOD_NONE, letter.c_str(),
            'A' + i, none, static_cast<unsigned char>('a' + i));
    }
    for (int d = 0; d < 10; ++d) {
        const std::string digit(1, static_cast<char>('0' + d));
        // SDL numbers the digit scancodes 1 to 9 and then 0, so 0 is picked by itself: d = 7 gives
        // SDL_SCANCODE_1 + 6, which is SDL_SCANCODE_7.
        const auto code = d == 0 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + d - 1);
        key("digit " + digit, SDLK_0 + d, code, KMOD_NONE, digit.c_str(), '0' + d, none,
            static_cast<unsigned char>('0' + d));
    }
    // Keycode and scancode disagree here, and the keycode wins: the virtual key is 'Z' although
    // the key sits in Y's place. The place decides only where the keycode names no key the desktop
    // knows, as in the Cyrillic rows below.
    key("z on a QWERTZ layout, the key in Y's place", SDLK_z, SDL_SCANCODE_Y, KMOD_NONE, "z", 'Z', none, 'z');
    key("y on a QWERTZ layout, the key in Z's place", SDLK_y, SDL_SCANCODE_Z, KMOD_NONE, "y", 'Y', none, 'y');
    key("Shift and a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, "A", 'A', shf, 'A');
    key("right Shift and a", SDLK_a, SDL_SCANCODE_A, KMOD_RSHIFT, "A", 'A', shf, 'A');
    // The capital comes from the text alone. Deriving the Shift flag from the letter's case would
    // break this row.
    key("a with Caps Lock on: Caps Lock is no Shift", SDLK_a, SDL_SCANCODE_A, KMOD_CAPS, "A", 'A', none, 'A');
    key("a with Num Lock on", SDLK_a, SDL_SCANCODE_A, KMOD_NUM, "a", 'A', none, 'a');
    // The virtual key stays that of the unshifted digit, while the character is what the text
    // says.
    key("Shift and 1", SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, "!", '1', shf, '!');

    // Ctrl or Alt alone make a key a command: it types nothing, whatever text
    // the window system sends with it. Alt Gr (or Ctrl with Alt) types.
    key("Ctrl and c", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, nullptr, 'C', ctrl, 0);
    // The same result as without the text: it must neither become the key's character nor arrive
    // as a key of its own.
    key("Ctrl and c, the text sent anyway", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, "c", 'C', ctrl, 0);
    key("right Ctrl and 9, with the 9 the X server sends", SDLK_9, SDL_SCANCODE_9, KMOD_RCTRL, "9", '9', ctrl, 0);
    key("Alt and a, with the a the X server sends", SDLK_a, SDL_SCANCODE_A, KMOD_LALT, "a", 'A', alt, 0);
    key("Alt, Shift and z", SDLK_z, SDL_SCANCODE_Z, KMOD_LALT | KMOD_LSHIFT, "Z", 'Z', alt | shf, 0);
    // The character is the letter's single byte in Windows-1250: "ś" comes as UTF-8 and leaves as
    // 0x9C. Right Alt alone has to set the Ctrl flag as well, and the two together let the text
    // through.
    key("Alt Gr and s: ś", SDLK_s, SDL_SCANCODE_S, KMOD_RALT, "ś", 'S', alt | ctrl, 0x9C);
    key("Alt Gr, Shift and s: Ś", SDLK_s, SDL_SCANCODE_S, KMOD_RALT | KMOD_LSHIFT, "Ś", 'S', alt | ctrl | shf, 0x8C);
    key("Alt Gr and a: ą", SDLK_a, SDL_SCANCODE_A, KMOD_RALT, "ą", 'A', alt | ctrl, 0xB9);
    key("Alt Gr and c: ć", SDLK_c, SDL_SCANCODE_C, KMOD_RALT, "ć", 'C', alt | ctrl, 0xE6);
    key("Alt Gr and e: ę", SDLK_e, SDL_SCANCODE_E, KMOD_RALT, "ę", 'E', alt | ctrl, 0xEA);
    key("Alt Gr and n: ń", SDLK_n, SDL_SCANCODE_N, KMOD_RALT, "ń", 'N', alt | ctrl, 0xF1);
    key("Alt Gr and o: ó", SDLK_o, SDL_SCANCODE_O, KMOD_RALT, "ó", 'O', alt | ctrl, 0xF3);
    key("Alt Gr and z: ż", SDLK_z, SDL_SCANCODE_Z, KMOD_RALT, "ż", 'Z', alt | ctrl, 0xBF);
    key("Alt Gr and x: ź", SDLK_x, SDL_SCANCODE_X, KMOD_RALT, "ź", 'X', alt | ctrl, 0x9F);
    key("Alt Gr, Shift and l: Ł", SDLK_l, SDL_SCANCODE_L, KMOD_RALT | KMOD_LSHIFT, "Ł", 'L', alt | ctrl | shf, 0xA3);
    // Some keyboard maps report Alt Gr as KMOD_MODE instead of right Alt. Both must give the same
    // flags and type alike.
    key("Alt Gr as the mode key, and l: ł", SDLK_l, SDL_SCANCODE_L, KMOD_MODE, "ł", 'L', alt | ctrl, 0xB3);
    key("Ctrl, Alt and s: ś, as with Alt Gr", SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL | KMOD_LALT, "ś", 'S', alt | ctrl,
        0x9C);
    // For a printable key SDL's keycode is the Unicode code point, here that of ł. No virtual key
    // belongs to it, so the scancode decides: the semicolon's place gives vk::oem1.
    key("a national key of its own: ł on the semicolon key", 0x142, SDL_SCANCODE_SEMICOLON, KMOD_NONE, "ł", vk::oem1,
        none, 0xB3);
    key("a national key of its own: ą on the apostrophe key", 0x105, SDL_SCANCODE_APOSTROPHE, KMOD_NONE, "ą", vk::oem7,
        none, 0xB9);
    // The keycode is no Latin letter, so the place gives 'F'. Windows-1250 has no Cyrillic, so the
    // character is 0, but the key itself must still arrive.
    key("a Cyrillic letter on the F key: the key by its place, no character", 0x430, SDL_SCANCODE_F, KMOD_NONE, "а",
        'F', none, 0);
    key("a Cyrillic letter on the 1 key", 0x451, SDL_SCANCODE_1, KMOD_NONE, "ё", '1', none, 0);
    // Checks the digit 0 by its place too, since its scancode follows that of 9. Unlike the
    // Cyrillic letters, ą is in the code page and keeps its character, 0xB9.
    key("a national letter on the 0 key", 0x105, SDL_SCANCODE_0, KMOD_NONE, "ą", '0', none, 0xB9);
    // The second character gets a press and a release of vk::packet, both before the release of E.
    // It carries no shift flags although Alt Gr is still held.
    rows.push_back({"two characters from one key: the first with it, the next on its own",
                    pressed(SDLK_e, SDL_SCANCODE_E, KMOD_RALT, "€€"),
                    {keyInput(Kind::keyDown, 'E', alt | ctrl, 0x80), keyInput(Kind::keyDown, vk::packet, none, 0x80),
                     keyInput(Kind::keyUp, vk::packet, none), keyInput(Kind::keyUp, 'E', alt | ctrl)}});

    // Function keys; F11 belongs to the window.
    for (int i = 0; i < 24; ++i) {
        // i = 10 is F11, which has its own row below because it toggles the full screen instead of
        // reaching the course.
        if (i == 10) continue;
        // SDL's codes for F1 to F12 and for F13 to F24 are two separate runs, while the virtual
        // keys form one: i = 12 gives SDLK_F13 and vk::f1 + 12.
        const SDL_Keycode sym = i < 12 ? SDLK_F1 + i : SDLK_F13 + (i - 12);
        const auto code = static_cast<SDL_Scancode>(i < 12 ? SDL_SCANCODE_F1 + i : SDL_SCANCODE_F13 + (i - 12));
        key("F" + std::to_string(i + 1), sym, code, KMOD_NONE, nullptr, vk::f1 + i, none, 0);
    }
    key("Shift and F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LSHIFT, nullptr, vk::f1 + 9, shf, 0);
    // Neither the press nor the release may arrive, or the course would see half a keystroke. The
    // pair counts as one toggle.
    rows.push_back({"F11", pressed(SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE), {}, KMOD_NONE, 1});
    // Alt is still held at the release, and that release must be swallowed like the press.
    rows.push_back({"Alt and Enter", pressed(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT), {}, KMOD_NONE, 1});
    // Num Lock among the modifiers must not keep Alt and Enter from being recognised.
    rows.push_back({"Alt and the keypad's Enter", pressed(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_LALT | KMOD_NUM),
                    {}, KMOD_NONE, 1});

    // The named keys: the movement block, editing, locks, system keys.
    struct Named {
        // One key without modifiers. A null `text` goes with a character of 0, for the keys that
        // type nothing.
        const char* what;
        SDL_Keycode sym;
        SDL_Scancode code;
        const char* text;
        int vkey;
        unsigned char character;
    };
    // Several keys may share a virtual key: both Enters give vk::enter, both menu keys vk::apps,
    // and backslash and the European key left of Enter vk::oem5. The course cannot tell such keys
    // apart except by the character.
    static constexpr Named named[] = {
        {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, nullptr, vk::back, 0},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, nullptr, vk::tab, 0},
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, nullptr, vk::enter, 0},
        {"the second Enter", SDLK_RETURN2, SDL_SCANCODE_RETURN2, nullptr, vk::enter, 0},
        {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, nullptr, vk::escape, 0},
        {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, " ", vk::space, ' '},
        {"Page Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, nullptr, vk::pageUp, 0},
        {"Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, nullptr, vk::pageDown, 0},
        {"End", SDLK_END, SDL_SCANCODE_END, nullptr, vk::end, 0},
        {"Home", SDLK_HOME, SDL_SCANCODE_HOME, nullptr, vk::home, 0},
        {"cursor left", SDLK_LEFT, SDL_SCANCODE_LEFT, nullptr, vk::left, 0},
        {"cursor up", SDLK_UP, SDL_SCANCODE_UP, nullptr, vk::up, 0},
        {"cursor right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, nullptr, vk::right, 0},
        {"cursor down", SDLK_DOWN, SDL_SCANCODE_DOWN, nullptr, vk::down, 0},
        {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, nullptr, vk::insert, 0},
        {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, nullptr, vk::del, 0},
        {"Print Screen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, nullptr, vk::print, 0},
        {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, nullptr, vk::pause, 0},
        {"Caps Lock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, nullptr, vk::capital, 0},
        {"Num Lock", SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, nullptr, vk::numLock, 0},
        {"Scroll Lock", SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, nullptr, vk::scrollLock, 0},
        {"the menu key", SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, nullptr, vk::apps, 0},
        {"the menu key as some keyboards name it", SDLK_MENU, SDL_SCANCODE_MENU, nullptr, vk::apps, 0},
        {"the left Windows key", SDLK_LGUI, SDL_SCANCODE_LGUI, nullptr, vk::leftWin, 0},
        {"the right Windows key", SDLK_RGUI, SDL_SCANCODE_RGUI, nullptr, vk::rightWin, 0},
        // Punctuation by its place on the keyboard, with what a US layout types on it.
        {"semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, ";", vk::oem1, ';'},
        {"equals", SDLK_EQUALS, SDL_SCANCODE_EQUALS, "=", vk::oemPlus, '='},
        {"comma", SDLK_COMMA, SDL_SCANCODE_COMMA, ",", vk::oemComma, ','},
        {"minus", SDLK_MINUS, SDL_SCANCODE_MINUS, "-", vk::oemMinus, '-'},
        {"period", SDLK_PERIOD, SDL_SCANCODE_PERIOD, ".", vk::oemPeriod, '.'},
        {"slash", SDLK_SLASH, SDL_SCANCODE_SLASH, "/", vk::oem2, '/'},
        {"grave", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, "`", vk::oem3, '`'},
        {"left bracket", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, "[", vk::oem4, '['},
        {"backslash", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, "\\", vk::oem5, '\\'},
        {"right bracket", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, "]", vk::oem6, ']'},
        {"apostrophe", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, "'", vk::oem7, '\''},
        {"the extra key beside the left Shift", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, "<", vk::oem102, '<'},
        {"the key left of Enter on a European keyboard", SDLK_HASH, SDL_SCANCODE_NONUSHASH, "#", vk::oem5, '#'},
    };
    for (const Named& n : named) key(n.what, n.sym, n.code, KMOD_NONE, n.text, n.vkey, none, n.character);
    key("Shift and semicolon: colon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, KMOD_LSHIFT, ":", vk::oem1, shf, ':');
    // Ctrl takes nothing away from a key that types nothing anyway: the virtual key is the same,
    // with the flag added.
    key("Ctrl and cursor down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_LCTRL, nullptr, vk::down, ctrl, 0);
    key("Shift and Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, nullptr, vk::tab, shf, 0);

    // The modifier keys themselves: SDL counts a modifier as held from its
    // own press to its own release.
    struct Modifier {
        // `mod` is what SDL reports at the press, and `flags` what the course must see there.
        const char* what;
        SDL_Keycode sym;
        SDL_Scancode code;
        Uint16 mod;
        int vkey;
        unsigned flags;
    };
    // Left and right share one virtual key, so the side is lost. Alt Gr is an exception in its
    // flags only: it has the key of Alt, vk::menu, but sets Ctrl as well.
    static constexpr Modifier modifiers[] = {
        {"left Shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, vk::shiftKey, shf},
        {"right Shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, vk::shiftKey, shf},
        {"left Ctrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL, vk::control, ctrl},
        {"right Ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, vk::control, ctrl},
        {"left Alt", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, vk::menu, alt},
        {"Alt Gr", SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT, vk::menu, alt | ctrl},
        {"Alt Gr as the mode key", SDLK_MODE, SDL_SCANCODE_MODE, KMOD_MODE, vk::menu, alt | ctrl},
    };
    // The helper `key` would not do here, since it gives both events the same modifiers. At the
    // release the modifier is already gone, so the key-up has no flags.
    for (const Modifier& m : modifiers)
        rows.push_back({m.what,
                        {keyEvent(SDL_KEYDOWN, m.sym, m.code, m.mod), keyEvent(SDL_KEYUP, m.sym, m.code, KMOD_NONE)},
                        {keyInput(Kind::keyDown, m.vkey, m.flags), keyInput(Kind::keyUp, m.vkey, none)}});

    // The keypad's digit keys: digits while Num Lock is on, the movement keys
    // printed under them while it is off. Shift turns the one into the other
    // and is then not seen (as that desktop did); Ctrl and Alt leave the key
    // as it is and type nothing. The text is what an X server sends.
    struct Keypad {
        // `digit` serves as name, text and character. `numeral` and `movement` are the two virtual
        // keys that the one physical key can give.
        char digit;
        SDL_Keycode sym;
        SDL_Scancode code;
        int numeral;
        int movement;
    };
    // The middle key has no movement printed on it and gives vk::clear. The point belongs to the
    // table as well, turning into Delete.
    static constexpr Keypad keypad[] = {
        {'0', SDLK_KP_0, SDL_SCANCODE_KP_0, vk::numpad0 + 0, vk::insert},
        {'1', SDLK_KP_1, SDL_SCANCODE_KP_1, vk::numpad0 + 1, vk::end},
        {'2', SDLK_KP_2, SDL_SCANCODE_KP_2, vk::numpad0 + 2, vk::down},
        {'3', SDLK_KP_3, SDL_SCANCODE_KP_3, vk::numpad0 + 3, vk::pageDown},
        {'4', SDLK_KP_4, SDL_SCANCODE_KP_4, vk::numpad0 + 4, vk::left},
        {'5', SDLK_KP_5, SDL_SCANCODE_KP_5, vk::numpad0 + 5, vk::clear},
        {'6', SDLK_KP_6, SDL_SCANCODE_KP_6, vk::numpad0 + 6, vk::right},
        {'7', SDLK_KP_7, SDL_SCANCODE_KP_7, vk::numpad0 + 7, vk::home},
        {'8', SDLK_KP_8, SDL_SCANCODE_KP_8, vk::numpad0 + 8, vk::up},
        {'9', SDLK_KP_9, SDL_SCANCODE_KP_9, vk::numpad0 + 9, vk::pageUp},
        {'.', SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, vk::decimal, vk::del},
    };
    // Eleven states for each of the eleven keys. SDL's keycode and scancode are the same in all of
    // them, so the translator has to choose between numeral and movement by the modifiers alone.
    for (const Keypad& k : keypad) {
        const std::string name = std::string("keypad ") + k.digit;
        const std::string text(1, k.digit);
        const auto c = static_cast<unsigned char>(k.digit);
        key(name + ", Num Lock off", k.sym, k.code, KMOD_NONE, nullptr, k.movement, none, 0);
        key(name + ", Num Lock off, Ctrl", k.sym, k.code, KMOD_LCTRL, nullptr, k.movement, ctrl, 0);
        key(name + ", Num Lock off, Alt", k.sym, k.code, KMOD_LALT, nullptr, k.movement, alt, 0);
        // With Num Lock off Ctrl and Alt together type nothing, although with Num Lock on the same
        // pair lets the digit through.
        key(name + ", Num Lock off, Ctrl and Alt", k.sym, k.code, KMOD_RCTRL | KMOD_LALT, nullptr, k.movement,
            alt | ctrl, 0);
        // A digit's text comes with a key that stays a movement key, so the text must be dropped.
        // Shift remains visible here, in contrast to Shift with Num Lock on.
        key(name + ", Num Lock off, Shift (the digit's text sent)", k.sym, k.code, KMOD_LSHIFT, text.c_str(),
            k.movement, shf, 0);
        key(name + ", Num Lock on", k.sym, k.code, KMOD_NUM, text.c_str(), k.numeral, none, c);
        // Ctrl makes the key a command but does not turn it into a movement key: keypad 7 stays
        // vk::numpad0 + 7, with the character 0.
        key(name + ", Num Lock on, Ctrl", k.sym, k.code, KMOD_NUM | KMOD_LCTRL, text.c_str(), k.numeral, ctrl, 0);
        key(name + ", Num Lock on, Alt", k.sym, k.code, KMOD_NUM | KMOD_LALT, text.c_str(), k.numeral, alt, 0);
        key(name + ", Num Lock on, Ctrl and Alt", k.sym, k.code, KMOD_NUM | KMOD_LCTRL | KMOD_LALT, text.c_str(),
            k.numeral, alt | ctrl, c);
        // Shift is used up by the switch: keypad 7 gives vk::home with no flags. Were the flag
        // left in, the course would take it for Shift and Home.
        key(name + ", Num Lock on, Shift", k.sym, k.code, KMOD_NUM | KMOD_LSHIFT, nullptr, k.movement, none, 0);
        key(name + ", Num Lock and Caps Lock on", k.sym, k.code, KMOD_NUM | KMOD_CAPS, text.c_str(), k.numeral, none,
            c);
    }
    // The character is taken from the text, not from the key: vk::decimal arrives with ',' where
    // the layout types a comma.
    key("keypad point, Num Lock on, on a layout that types a comma", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM,
        ",", vk::decimal, none, ',');
    // The keypad's other keys are the same with Num Lock on and off.
    struct Operator {
        const char* what;
        SDL_Keycode sym;
        SDL_Scancode code;
        const char* text;
        int vkey;
    };
    static constexpr Operator operators[] = {
        {"keypad divide", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, "/", vk::divide},
        {"keypad multiply", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, "*", vk::multiply},
        {"keypad minus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, "-", vk::subtract},
        {"keypad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, "+", vk::add},
        {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, nullptr, vk::enter},
    };
    // The loop leaves Alt out and runs each key with and without Num Lock, then with Shift and
    // with Ctrl on top.
    for (const Operator& o : operators) {
        // Keypad Enter has no text, so its character is 0. The others type the one character of
        // their text.
        const auto c = static_cast<unsigned char>(o.text ? o.text[0] : 0);
        key(std::string(o.what) + ", Num Lock off", o.sym, o.code, KMOD_NONE, o.text, o.vkey, none, c);
        key(std::string(o.what) + ", Num Lock on", o.sym, o.code, KMOD_NUM, o.text, o.vkey, none, c);
        // Shift stays among the flags and the key keeps its character, unlike the digit keys,
        // where Shift with Num Lock is swallowed.
        key(std::string(o.what) + ", Num Lock on, Shift", o.sym, o.code, KMOD_NUM | KMOD_LSHIFT, o.text, o.vkey, shf, c);
        key(std::string(o.what) + ", Num Lock on, Ctrl", o.sym, o.code, KMOD_NUM | KMOD_LCTRL, o.text, o.vkey, ctrl, 0);
    }

    // Mouse buttons: the three the desktop knows, with the keys held and the
    // button itself among the shift flags while it is down; the rest act nowhere.
    struct Button {
        // `held` is the keyboard state in SDL's terms and `heldFlags` the same state as the course
        // sees it. `flag` is the button's own bit, present only while it is down.
        const char* what;
        Uint8 button;
        MouseButton as;
        unsigned flag;
        SDL_Keymod held;
        unsigned heldFlags;
    };
    static constexpr Button buttons[] = {
        {"the left button", SDL_BUTTON_LEFT, MouseButton::left, shift::leftButton, KMOD_NONE, none},
        {"the right button", SDL_BUTTON_RIGHT, MouseButton::right, shift::rightButton, KMOD_NONE, none},
        {"the middle button", SDL_BUTTON_MIDDLE, MouseButton::middle, shift::middleButton, KMOD_NONE, none},
        {"the left button with Shift", SDL_BUTTON_LEFT, MouseButton::left, shift::leftButton, KMOD_RSHIFT, shf},
        {"the right button with Ctrl", SDL_BUTTON_RIGHT, MouseButton::right, shift::rightButton, KMOD_RCTRL, ctrl},
        {"the middle button with Alt", SDL_BUTTON_MIDDLE, MouseButton::middle, shift::middleButton, KMOD_LALT, alt},
    };
    // The position is fixed, as the mouse rows all use (100, 60) in the window, which the Feed
    // halves to (50, 30).
    const auto mouseInput = [](Kind kind, MouseButton b, unsigned flags) {
        InputEvent e;
        e.kind = kind;
        e.button = b;
        e.position = {50, 30};
        e.shift = flags;
        return e;
    };
    // The button's flag is in the press but no longer in the release: the right button with Ctrl
    // gives `ctrl | rightButton`, then `ctrl`.
    for (const Button& b : buttons)
        rows.push_back({b.what,
                        {buttonEvent(SDL_MOUSEBUTTONDOWN, b.button, 100, 60), buttonEvent(SDL_MOUSEBUTTONUP, b.button, 100, 60)},
                        {mouseInput(Kind::mouseDown, b.as, b.heldFlags | b.flag), mouseInput(Kind::mouseUp, b.as, b.heldFlags)},
                        b.held});
    // Not even the shift flags may keep a trace of these buttons: the test below also demands that
    // buttons() is 0 after the row.
    for (const Uint8 side : {SDL_BUTTON_X1, SDL_BUTTON_X2})
        rows.push_back({"a side button " + std::to_string(side),
                        {buttonEvent(SDL_MOUSEBUTTONDOWN, side, 100, 60), buttonEvent(SDL_MOUSEBUTTONUP, side, 100, 60)},
                        {}});
    {
        // A move expects MouseButton::left in its button field with no button down. The flags tell
        // which buttons are held, and here they contain Ctrl alone.
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = 100;
        motion.motion.y = 60;
        rows.push_back({"the mouse moved, Ctrl held", {motion}, {mouseInput(Kind::mouseMove, MouseButton::left, ctrl)},
                        KMOD_LCTRL});
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = -1;
        rows.push_back({"the wheel", {wheel}, {}});
    }

    // Text with no key behind it (an input method, a key the keyboard map
    // lacks): each character a key of its own.
    rows.push_back({"text alone",
                    {textEvent("Śa")},
                    {keyInput(Kind::keyDown, vk::packet, none, 0x8C), keyInput(Kind::keyUp, vk::packet, none),
                     keyInput(Kind::keyDown, vk::packet, none, 'a'), keyInput(Kind::keyUp, vk::packet, none)}});
    // Both characters are dropped silently, with no key-down of character 0: without a key behind
    // the text there is nothing left to report.
    rows.push_back({"text the code page lacks, and a control character", {textEvent("д\x7F")}, {}});
    {
        // Text being composed may still change. Were it passed on, the letter would arrive again
        // when the input method commits it as SDL_TEXTINPUT.
        SDL_Event editing{};
        editing.type = SDL_TEXTEDITING;
        SDL_strlcpy(editing.edit.text, "ś", sizeof editing.edit.text);
        rows.push_back({"an input method still composing", {editing}, {}});
    }
    return rows;
}

TEST(SdlInput, EveryEventTheCourseCanMeetArrivesAsTheDesktopItWasMadeForGaveIt) {
    for (const Row& row : everyEvent()) {
        SCOPED_TRACE(row.what);
        // A new translator for every row, so that a key or button left over from one row cannot
        // colour the next.
        Feed run;
        run.feed(row.events, row.held);
        // Compares kind, key, character, flags, button and position at once, and a missing or
        // surplus event shows as well.
        EXPECT_EQ(describe(run.input), describe(row.expected));
        EXPECT_EQ(run.fullscreenToggles, row.fullscreenToggles);
        // After the flush nothing may be pending, and no button may count as held, or the next
        // real event would come out late or with wrong flags.
        EXPECT_FALSE(run.translator.holdingKey());
        EXPECT_EQ(run.translator.buttons(), 0u);
    }
}

TEST(SdlInput, DeadKeysAndInputMethodsStillGiveTheirCharacters) {
    {
        SCOPED_TRACE("a dead key, then o: ó with the o");
        Feed run;
        // The dead key has no known scancode and brings no text, so its press and release vanish.
        // Five SDL events leave two: the press of O, carrying ó, and its release.
        run.feed({keyEvent(SDL_KEYDOWN, 0x40000000 | 0x1234, SDL_SCANCODE_UNKNOWN),
                  keyEvent(SDL_KEYUP, 0x40000000 | 0x1234, SDL_SCANCODE_UNKNOWN), keyEvent(SDL_KEYDOWN, SDLK_o, SDL_SCANCODE_O),
                  textEvent("ó"), keyEvent(SDL_KEYUP, SDLK_o, SDL_SCANCODE_O)});
        // ASSERT rather than EXPECT, because the lines below index the list and would read past
        // its end if events were missing.
        ASSERT_EQ(run.input.size(), 2u);
        EXPECT_EQ(run.input[0].key, 'O');
        EXPECT_EQ(run.input[0].character, 0xF3);
    }
    {
        SCOPED_TRACE("text with no key (an input method, a key the keyboard map lacks)");
        Feed run;
        run.feed({textEvent("Śa")});
        // Two characters, each with a press and a release. The press must carry the character, so
        // "Ś" is at index 0 and 'a' at index 2.
        ASSERT_EQ(run.input.size(), 4u);
        EXPECT_EQ(run.input[0].kind, Kind::keyDown);
        EXPECT_EQ(run.input[0].key, vk::packet);
        EXPECT_EQ(run.input[0].character, 0x8C);
        EXPECT_EQ(run.input[1].kind, Kind::keyUp);
        EXPECT_EQ(run.input[2].character, 'a');
    }
    {
        SCOPED_TRACE("a key without a code whose text comes: a key with the character");
        Feed run;
        // A single event comes out, unlike text alone, which gives a press and a release at once.
        // The text belongs to a press that was waiting for it, and that key has not been released
        // yet.
        run.feed({keyEvent(SDL_KEYDOWN, 0x15B, SDL_SCANCODE_UNKNOWN), textEvent("ś")});
        ASSERT_EQ(run.input.size(), 1u);
        EXPECT_EQ(run.input[0].key, vk::packet);
        EXPECT_EQ(run.input[0].character, 0x9C);
    }
    {
        SCOPED_TRACE("a key held: each repeat is a key down with its character");
        Feed run;
        // The text is joined to the repeat just before it, so the second 'a' must not be lost or
        // become vk::packet. The cursor key has no text: its first press comes out when the next
        // one arrives, the last one through the flush.
        run.feed({keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A), textEvent("a"),
                  keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0, 1), textEvent("a"),
                  keyEvent(SDL_KEYDOWN, SDLK_DOWN, SDL_SCANCODE_DOWN, 0, 1),
                  keyEvent(SDL_KEYDOWN, SDLK_DOWN, SDL_SCANCODE_DOWN, 0, 1)});
        ASSERT_EQ(run.input.size(), 4u);
        EXPECT_EQ(run.input[1].character, 'a');
        EXPECT_EQ(run.input[2].key, vk::down);
        EXPECT_EQ(run.input[3].key, vk::down);
        EXPECT_EQ(run.input[3].character, 0);
    }
}

TEST(SdlInput, FullScreenKeysBelongToTheWindow) {
    Feed run;
    // The third F11 event is the release, which must not toggle again. The last Enter has no Alt,
    // so it is an ordinary key; with no text behind it, the flush brings it out.
    run.feed({keyEvent(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11), keyEvent(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11, 0, 1),
              keyEvent(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11),
              keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT),
              keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN)});
    EXPECT_EQ(run.fullscreenToggles, 2) << "F11 once (its repeat does not count) and Alt+Enter";
    ASSERT_EQ(run.input.size(), 1u) << "only Enter without Alt reaches the course";
    EXPECT_EQ(run.input[0].key, vk::enter);
}

TEST(SdlInput, MouseButtonsAndDoubleClicks) {
    Feed run;
    // The first four events overlap, left down, right down, left up, right up, to show that the
    // translator tracks each button separately.
    run.feed({buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60),
              buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 102, 60),
              buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 104, 60),
              buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 104, 60),
              buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 104, 60),
              buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 104, 60),
              // A double click: SDL counts the second press; it stays a press and a release.
              buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 1),
              buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20, 1),
              buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 2),
              buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20, 2)},
             KMOD_LCTRL);
    struct Expected {
        Kind kind;
        platform::MouseButton button;
        platform::Point at;
        unsigned shift;
    };
    using platform::MouseButton;
    // The flags follow the buttons still down after the event: releasing the left button leaves
    // `rightButton` set, and releasing the right one leaves Ctrl alone. The second click of the
    // double click is identical to the first.
    const Expected expected[] = {
        {Kind::mouseDown, MouseButton::left, {50, 30}, shift::ctrlKey | shift::leftButton},
        {Kind::mouseDown, MouseButton::right, {51, 30}, shift::ctrlKey | shift::leftButton | shift::rightButton},
        {Kind::mouseUp, MouseButton::left, {52, 30}, shift::ctrlKey | shift::rightButton},
        {Kind::mouseUp, MouseButton::right, {52, 30}, shift::ctrlKey},
        {Kind::mouseDown, MouseButton::left, {5, 10}, shift::ctrlKey | shift::leftButton},
        {Kind::mouseUp, MouseButton::left, {5, 10}, shift::ctrlKey},
        {Kind::mouseDown, MouseButton::left, {5, 10}, shift::ctrlKey | shift::leftButton},
        {Kind::mouseUp, MouseButton::left, {5, 10}, shift::ctrlKey},
    };
    // Ten events go in and eight come out. The size is asserted first since the loop indexes both
    // lists by the same number.
    ASSERT_EQ(run.input.size(), std::size(expected)) << "the side buttons act nowhere";
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(run.input[i].kind, expected[i].kind);
        EXPECT_EQ(run.input[i].button, expected[i].button);
        EXPECT_EQ(run.input[i].position, expected[i].at);
        EXPECT_EQ(run.input[i].shift, expected[i].shift);
    }
}

TEST(SdlInput, ClosingTheWindowAsksToQuitAndAPendingKeyGoesFirst) {
    Feed run;
    // Escape is still waiting for possible text when the window events arrive. It has to be given
    // out before the quit, or the course would end without having seen the key.
    run.feed({keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), windowEvent(SDL_WINDOWEVENT_EXPOSED),
              windowEvent(SDL_WINDOWEVENT_CLOSE), SDL_Event{.type = SDL_QUIT}});
    ASSERT_EQ(run.input.size(), 3u);
    EXPECT_EQ(run.input[0].key, vk::escape);
    EXPECT_EQ(run.input[1].kind, Kind::quit);
    // The window's close and SDL_QUIT each give a quit, so whoever reads the input must expect
    // more than one.
    EXPECT_EQ(run.input[2].kind, Kind::quit);
    // The exposed event asks for a redraw and gives no input. Closing must not ask for another.
    EXPECT_EQ(run.redraws, 1);
}

// The environment as the user means it: set but empty is unset.
TEST(SdlEnvironment, EmptyVariablesCountAsUnset) {
    // In the first three variables a null pointer means unset and "" means set but empty.
    // `drivers` is the list expected once the empty ones are cleared.
    struct Case {
        const char* what;
        const char* display;
        const char* wayland;
        const char* videoDriver;
        const char* drivers;
    };
    // With both displays X11 comes first. A driver the user names replaces the list, even with an
    // X display present.
    const Case cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, ""},
        {"all empty", "", "", "", ""},
        {"an X display", ":5", nullptr, nullptr, "x11"},
        {"an X display, the video driver empty", ":5", "", "", "x11"},
        {"both displays", ":5", "wayland-0", nullptr, "x11,wayland"},
        {"a driver chosen", ":5", nullptr, "wayland", "wayland"},
    };
    // Unsetting matters as much as setting: the environment belongs to the whole process, and a
    // value from the case before would otherwise remain.
    const auto set = [](const char* name, const char* v) {
        if (v)
            ::setenv(name, v, 1);
        else
            ::unsetenv(name);
    };
    // SDL_AUDIODRIVER has no column of its own: it is set to empty in the cases where the video
    // driver is empty, and unset in the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        set("SDL_VIDEODRIVER", c.videoDriver);
        set("SDL_AUDIODRIVER", c.videoDriver && !*c.videoDriver ? "" : nullptr);
        // Called before the drivers are asked for, since the expected lists describe the cleaned
        // environment: with ":5" and two empty variables the answer must be plain "x11".
        platform::sdl::clearEmptyVariables();
        EXPECT_EQ(platform::sdl::displayDrivers(), c.drivers);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
            const char* left = std::getenv(name);
            // A variable may be gone or keep its text, and both pass. The null test comes first,
            // as getenv gives a null pointer for an unset name.
            EXPECT_TRUE(left == nullptr || *left != '\0') << name << " is still set but empty";
        }
    }
}

}  // namespace
