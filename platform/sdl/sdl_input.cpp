#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <string>

#include "platform/text/cp1250.h"

namespace platform::sdl {

namespace {

// The keypad's keys that print a digit and a movement key: the digit point too.
bool keypadDigitKey(SDL_Scancode code) {
    return (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_0) || code == SDL_SCANCODE_KP_PERIOD;
}

// Shift with Num Lock on turns the keypad's digits into their movement keys,
// and the desktop the course was made for hid the Shift from that key.
bool shiftTurnsToMovement(const SDL_Keysym& key) {
    return keypadDigitKey(key.scancode) && (key.mod & KMOD_NUM) != 0 && (key.mod & KMOD_SHIFT) != 0;
}

// The keypad's keys by their place: digits while Num Lock is on, the
// movement keys printed under them while it is off.
int keypadKey(SDL_Scancode code, bool numLock) {
    struct Key {
        SDL_Scancode code;
        int digit;
        int movement;
    };
    static constexpr Key keys[] = {
        {SDL_SCANCODE_KP_0, vk::numpad0 + 0, vk::insert}, {SDL_SCANCODE_KP_1, vk::numpad0 + 1, vk::end},
        {SDL_SCANCODE_KP_2, vk::numpad0 + 2, vk::down},   {SDL_SCANCODE_KP_3, vk::numpad0 + 3, vk::pageDown},
        {SDL_SCANCODE_KP_4, vk::numpad0 + 4, vk::left},   {SDL_SCANCODE_KP_5, vk::numpad0 + 5, vk::clear},
        {SDL_SCANCODE_KP_6, vk::numpad0 + 6, vk::right},  {SDL_SCANCODE_KP_7, vk::numpad0 + 7, vk::home},
        {SDL_SCANCODE_KP_8, vk::numpad0 + 8, vk::up},     {SDL_SCANCODE_KP_9, vk::numpad0 + 9, vk::pageUp},
        {SDL_SCANCODE_KP_PERIOD, vk::decimal, vk::del},
    };
    for (const Key& k : keys)
        if (k.code == code) return numLock ? k.digit : k.movement;
    switch (code) {
        case SDL_SCANCODE_KP_DIVIDE: return vk::divide;
        case SDL_SCANCODE_KP_MULTIPLY: return vk::multiply;
        case SDL_SCANCODE_KP_MINUS: return vk::subtract;
        case SDL_SCANCODE_KP_PLUS: return vk::add;
        case SDL_SCANCODE_KP_ENTER: return vk::enter;
        default: return 0;
    }
}

// Punctuation by its place on the keyboard, whatever the layout prints on it.
int punctuationKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_SEMICOLON: return vk::oem1;
        case SDL_SCANCODE_EQUALS: return vk::oemPlus;
        case SDL_SCANCODE_COMMA: return vk::oemComma;
        case SDL_SCANCODE_MINUS: return vk::oemMinus;
        case SDL_SCANCODE_PERIOD: return vk::oemPeriod;
        case SDL_SCANCODE_SLASH: return vk::oem2;
        case SDL_SCANCODE_GRAVE: return vk::oem3;
        case SDL_SCANCODE_LEFTBRACKET: return vk::oem4;
        case SDL_SCANCODE_BACKSLASH: return vk::oem5;
        case SDL_SCANCODE_RIGHTBRACKET: return vk::oem6;
        case SDL_SCANCODE_APOSTROPHE: return vk::oem7;
        case SDL_SCANCODE_NONUSBACKSLASH: return vk::oem102;
        case SDL_SCANCODE_NONUSHASH: return vk::oem5;
        default: return 0;
    }
}

int namedKey(SDL_Keycode key) {
    if (key >= SDLK_F1 && key <= SDLK_F12) return vk::f1 + static_cast<int>(key - SDLK_F1);
    if (key >= SDLK_F13 && key <= SDLK_F24) return vk::f1 + 12 + static_cast<int>(key - SDLK_F13);
    switch (key) {
        case SDLK_BACKSPACE: return vk::back;
        case SDLK_TAB: return vk::tab;
        case SDLK_RETURN:
        case SDLK_RETURN2: return vk::enter;
        case SDLK_ESCAPE: return vk::escape;
        case SDLK_SPACE: return vk::space;
        case SDLK_PAGEUP: return vk::pageUp;
        case SDLK_PAGEDOWN: return vk::pageDown;
        case SDLK_END: return vk::end;
        case SDLK_HOME: return vk::home;
        case SDLK_LEFT: return vk::left;
        case SDLK_UP: return vk::up;
        case SDLK_RIGHT: return vk::right;
        case SDLK_DOWN: return vk::down;
        case SDLK_INSERT: return vk::insert;
        case SDLK_DELETE: return vk::del;
        case SDLK_PRINTSCREEN: return vk::print;
        case SDLK_PAUSE: return vk::pause;
        case SDLK_CAPSLOCK: return vk::capital;
        case SDLK_NUMLOCKCLEAR: return vk::numLock;
        case SDLK_SCROLLLOCK: return vk::scrollLock;
        case SDLK_APPLICATION:
        case SDLK_MENU: return vk::apps;
        case SDLK_LGUI: return vk::leftWin;
        case SDLK_RGUI: return vk::rightWin;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return vk::shiftKey;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return vk::control;
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_MODE: return vk::menu;
        default: return 0;
    }
}

unsigned buttonFlag(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return shift::leftButton;
        case SDL_BUTTON_RIGHT: return shift::rightButton;
        case SDL_BUTTON_MIDDLE: return shift::middleButton;
        default: return 0;
    }
}

MouseButton buttonOf(Uint8 button) {
    if (button == SDL_BUTTON_RIGHT) return MouseButton::right;
    if (button == SDL_BUTTON_MIDDLE) return MouseButton::middle;
    return MouseButton::left;
}

bool isFullscreenKey(const SDL_Keysym& key) {
    const bool alt = (key.mod & KMOD_ALT) != 0;
    return key.sym == SDLK_F11 || (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER));
}

}  // namespace

int virtualKey(const SDL_Keysym& key) {
    if (const int k = keypadKey(key.scancode, (key.mod & KMOD_NUM) != 0 && !shiftTurnsToMovement(key))) return k;
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return 'A' + static_cast<int>(key.sym - SDLK_a);
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return '0' + static_cast<int>(key.sym - SDLK_0);
    if (const int k = namedKey(key.sym)) return k;
    if (const int k = punctuationKey(key.scancode)) return k;
    // A layout whose letters are not Latin (or that puts a national letter
    // on a letter key): the letter key by its place.
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return 'A' + static_cast<int>(key.scancode - SDL_SCANCODE_A);
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9)
        return '1' + static_cast<int>(key.scancode - SDL_SCANCODE_1);
    if (key.scancode == SDL_SCANCODE_0) return '0';
    return 0;
}

unsigned shiftFlags(SDL_Keymod modifiers) {
    unsigned s = 0;
    if (modifiers & KMOD_SHIFT) s |= shift::shiftKey;
    if (modifiers & (KMOD_ALT | KMOD_MODE)) s |= shift::altKey;
    if (modifiers & (KMOD_CTRL | KMOD_RALT | KMOD_MODE)) s |= shift::ctrlKey;
    return s;
}

std::vector<unsigned char> cp1250Characters(std::string_view utf8) {
    std::vector<unsigned char> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 1;
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        length = std::min(length, utf8.size() - i);
        const std::string_view one = utf8.substr(i, length);
        i += length;
        const std::string converted = utf8ToCp1250(one);
        if (converted.size() != 1) continue;
        const auto c = static_cast<unsigned char>(converted[0]);
        // A character the code page lacks comes back as '?'; control characters type nothing.
        if ((c == '?' && one != "?") || c < 0x20 || c == 0x7F) continue;
        out.push_back(c);
    }
    return out;
}

InputTranslator::InputTranslator(ToDesktop toDesktop) : toDesktop_(std::move(toDesktop)) {}

std::optional<InputEvent> InputTranslator::flush() {
    std::optional<InputEvent> key = std::move(pendingKey_);
    pendingKey_.reset();
    // A key with no code of its own is a key only through the character it types.
    if (key && key->key == 0) return std::nullopt;
    return key;
}

Translated InputTranslator::translate(const SDL_Event& event, SDL_Keymod modifiers) {
    Translated out;
    if (pendingKey_ && event.type != SDL_TEXTINPUT)
        if (auto k = flush()) out.input.push_back(*k);
    InputEvent e;
    e.shift = shiftFlags(modifiers) | buttons_;
    switch (event.type) {
        case SDL_QUIT:
            e.kind = InputEvent::Kind::quit;
            out.input.push_back(e);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    e.kind = InputEvent::Kind::quit;
                    out.input.push_back(e);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: out.redraw = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            e.kind = InputEvent::Kind::mouseMove;
            e.position = toDesktop_(event.motion.x, event.motion.y);
            out.input.push_back(e);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: mouseButton(event.button, modifiers, out); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: key(event.key, out); break;
        case SDL_TEXTINPUT: text(event.text.text, out); break;
        default: break;
    }
    return out;
}

void InputTranslator::mouseButton(const SDL_MouseButtonEvent& b, SDL_Keymod modifiers, Translated& out) {
    // Only the three buttons the course's desktop knows; the side buttons act nowhere.
    const unsigned flag = buttonFlag(b.button);
    if (flag == 0) return;
    const bool down = b.type == SDL_MOUSEBUTTONDOWN;
    if (down)
        buttons_ |= flag;
    else
        buttons_ &= ~flag;
    InputEvent e;
    // The second press of a double click is a press like the first: each click acts on its own.
    e.kind = down ? InputEvent::Kind::mouseDown : InputEvent::Kind::mouseUp;
    e.button = buttonOf(b.button);
    e.position = toDesktop_(b.x, b.y);
    e.shift = shiftFlags(modifiers) | buttons_;
    out.input.push_back(e);
}

void InputTranslator::key(const SDL_KeyboardEvent& k, Translated& out) {
    const bool down = k.type == SDL_KEYDOWN;
    // Alt+Enter and F11 belong to the window: the course never sees them.
    if (isFullscreenKey(k.keysym)) {
        if (down && !k.repeat) out.toggleFullscreen = true;
        return;
    }
    InputEvent e;
    e.kind = down ? InputEvent::Kind::keyDown : InputEvent::Kind::keyUp;
    e.key = virtualKey(k.keysym);
    e.shift = shiftFlags(static_cast<SDL_Keymod>(k.keysym.mod)) | buttons_;
    if (shiftTurnsToMovement(k.keysym)) e.shift &= ~shift::shiftKey;
    if (!down) {
        if (e.key != 0) out.input.push_back(e);
        return;
    }
    // The character it types, if any, follows as text input. Ctrl or Alt
    // alone make the key a command, and a keypad key giving a movement key
    // types nothing, whatever text the window system sends with them; Alt Gr
    // (Ctrl and Alt together) types.
    const bool alt = (e.shift & shift::altKey) != 0;
    const bool ctrl = (e.shift & shift::ctrlKey) != 0;
    const bool movement = keypadDigitKey(k.keysym.scancode) && (e.key < vk::numpad0 || e.key > vk::decimal);
    pendingKey_ = e;
    pendingTypes_ = alt == ctrl && !movement;
}

void InputTranslator::text(std::string_view utf8, Translated& out) {
    if (pendingKey_ && !pendingTypes_) {
        // The text of a key that types nothing goes with it.
        if (auto k = flush()) out.input.push_back(*k);
        return;
    }
    for (const unsigned char c : cp1250Characters(utf8)) {
        if (pendingKey_) {
            InputEvent e = *pendingKey_;
            pendingKey_.reset();
            e.character = c;
            if (e.key == 0) e.key = vk::packet;
            out.input.push_back(e);
            continue;
        }
        // More characters than keys (an input method): each as a key of its own.
        InputEvent e;
        e.kind = InputEvent::Kind::keyDown;
        e.key = vk::packet;
        e.character = c;
        e.shift = buttons_;
        out.input.push_back(e);
        e.kind = InputEvent::Kind::keyUp;
        e.character = 0;
        out.input.push_back(e);
    }
}

}  // namespace platform::sdl
