// The SDL backend's translation of SDL events into the platform's input, as
// tables of SDL events: what the real backend delivers for each key, text,
// button and window event, without a display.
#include <gtest/gtest.h>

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

SDL_Event textEvent(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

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

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Runs SDL events through a translator as the backend does: each event, and
// a flush whenever SDL's queue would be empty (after the last one).
struct Feed {
    InputTranslator translator{[](int x, int y) { return platform::Point{x / 2, y / 2}; }};
    std::vector<InputEvent> input;
    int fullscreenToggles = 0;
    int redraws = 0;

    void feed(const std::vector<SDL_Event>& events, SDL_Keymod modifiers = KMOD_NONE) {
        for (const SDL_Event& e : events) {
            platform::sdl::Translated t = translator.translate(e, modifiers);
            input.insert(input.end(), t.input.begin(), t.input.end());
            fullscreenToggles += t.toggleFullscreen;
            redraws += t.redraw;
        }
        if (auto k = translator.flush()) input.push_back(*k);
    }
};

struct KeyCase {
    const char* what;
    SDL_Keycode sym;
    SDL_Scancode code;
    Uint16 mod;
    int key;
};

TEST(SdlInput, EveryKeyReachesTheCourseWithItsVirtualKeyCode) {
    const KeyCase cases[] = {
        {"a letter", SDLK_s, SDL_SCANCODE_S, 0, 'S'},
        {"a digit", SDLK_7, SDL_SCANCODE_7, 0, '7'},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, 0x70},
        {"F5", SDLK_F5, SDL_SCANCODE_F5, 0, 0x74},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, 0x7B},
        {"F13", SDLK_F13, SDL_SCANCODE_F13, 0, 0x7C},
        {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 0, vk::insert},
        {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, vk::del},
        {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, vk::escape},
        {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, 0, vk::pause},
        {"Caps Lock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0, vk::capital},
        {"the menu key", SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 0, vk::apps},
        {"Alt Gr", SDLK_RALT, SDL_SCANCODE_RALT, 0, vk::menu},
        {"comma", SDLK_COMMA, SDL_SCANCODE_COMMA, 0, vk::oemComma},
        {"minus", SDLK_MINUS, SDL_SCANCODE_MINUS, 0, vk::oemMinus},
        {"slash", SDLK_SLASH, SDL_SCANCODE_SLASH, 0, vk::oem2},
        {"left bracket", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 0, vk::oem4},
        {"apostrophe", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0, vk::oem7},
        {"a national letter on the semicolon key", 0x142 /* ł */, SDL_SCANCODE_SEMICOLON, 0, vk::oem1},
        {"the extra key beside Shift", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 0, vk::oem102},
        {"a Cyrillic letter on the F key", 0x430, SDL_SCANCODE_F, 0, 'F'},
        {"keypad 8 without Num Lock: up", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, vk::up},
        {"keypad 2 without Num Lock: down", SDLK_KP_2, SDL_SCANCODE_KP_2, 0, vk::down},
        {"keypad 4 without Num Lock: left", SDLK_KP_4, SDL_SCANCODE_KP_4, 0, vk::left},
        {"keypad 6 without Num Lock: right", SDLK_KP_6, SDL_SCANCODE_KP_6, 0, vk::right},
        {"keypad 7 without Num Lock: Home", SDLK_KP_7, SDL_SCANCODE_KP_7, 0, vk::home},
        {"keypad 1 without Num Lock: End", SDLK_KP_1, SDL_SCANCODE_KP_1, 0, vk::end},
        {"keypad 9 without Num Lock: Page Up", SDLK_KP_9, SDL_SCANCODE_KP_9, 0, vk::pageUp},
        {"keypad 3 without Num Lock: Page Down", SDLK_KP_3, SDL_SCANCODE_KP_3, 0, vk::pageDown},
        {"keypad 5 without Num Lock", SDLK_KP_5, SDL_SCANCODE_KP_5, 0, vk::clear},
        {"keypad 0 without Num Lock: Insert", SDLK_KP_0, SDL_SCANCODE_KP_0, 0, vk::insert},
        {"keypad point without Num Lock: Delete", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, vk::del},
        {"keypad 8 with Num Lock: a digit", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, vk::numpad0 + 8},
        {"keypad 0 with Num Lock", SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, vk::numpad0},
        {"keypad point with Num Lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, vk::decimal},
        {"keypad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, vk::add},
        {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, vk::enter},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Feed run;
        run.feed({keyEvent(SDL_KEYDOWN, c.sym, c.code, c.mod), keyEvent(SDL_KEYUP, c.sym, c.code, c.mod)});
        ASSERT_EQ(run.input.size(), 2u);
        EXPECT_EQ(run.input[0].kind, Kind::keyDown);
        EXPECT_EQ(run.input[0].key, c.key);
        EXPECT_EQ(run.input[0].character, 0) << "a key without text input typed a character";
        EXPECT_EQ(run.input[1].kind, Kind::keyUp);
        EXPECT_EQ(run.input[1].key, c.key);
    }
}

struct TextCase {
    const char* what;
    SDL_Keycode sym;
    SDL_Scancode code;
    Uint16 mod;
    const char* text;
    int key;
    unsigned char character;
    unsigned shift;
};

TEST(SdlInput, AKeyCarriesTheCharacterItTypesInTheCoursesCodePage) {
    const TextCase cases[] = {
        {"a", SDLK_a, SDL_SCANCODE_A, 0, "a", 'A', 'a', 0},
        {"Shift and a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, "A", 'A', 'A', shift::shiftKey},
        {"Alt Gr and s: ś", SDLK_s, SDL_SCANCODE_S, KMOD_RALT, "ś", 'S', 0x9C, shift::altKey | shift::ctrlKey},
        {"Alt Gr, Shift and s: Ś", SDLK_s, SDL_SCANCODE_S, KMOD_RALT | KMOD_LSHIFT, "Ś", 'S', 0x8C,
         shift::altKey | shift::ctrlKey | shift::shiftKey},
        {"Alt Gr and z: ż", SDLK_z, SDL_SCANCODE_Z, KMOD_RALT, "ż", 'Z', 0xBF, shift::altKey | shift::ctrlKey},
        {"Alt Gr and x: ź", SDLK_x, SDL_SCANCODE_X, KMOD_RALT, "ź", 'X', 0x9F, shift::altKey | shift::ctrlKey},
        {"Alt Gr, Shift and l: Ł", SDLK_l, SDL_SCANCODE_L, KMOD_RALT | KMOD_LSHIFT, "Ł", 'L', 0xA3,
         shift::altKey | shift::ctrlKey | shift::shiftKey},
        {"a key of its own for ą", 0x105, SDL_SCANCODE_APOSTROPHE, 0, "ą", vk::oem7, 0xB9, 0},
        {"keypad 5 with Num Lock", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NUM, "5", vk::numpad0 + 5, '5', 0},
        {"two characters from one key: the first with it", SDLK_e, SDL_SCANCODE_E, KMOD_RALT, "€€", 'E', 0x80,
         shift::altKey | shift::ctrlKey},
        {"a character the code page lacks", SDLK_d, SDL_SCANCODE_D, 0, "д", 'D', 0, 0},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        Feed run;
        run.feed({keyEvent(SDL_KEYDOWN, c.sym, c.code, c.mod), textEvent(c.text),
                  keyEvent(SDL_KEYUP, c.sym, c.code, c.mod)});
        ASSERT_GE(run.input.size(), 2u);
        EXPECT_EQ(run.input[0].kind, Kind::keyDown);
        EXPECT_EQ(run.input[0].key, c.key);
        EXPECT_EQ(run.input[0].character, c.character);
        EXPECT_EQ(run.input[0].shift, c.shift);
        EXPECT_EQ(run.input.back().kind, Kind::keyUp);
    }
}

TEST(SdlInput, DeadKeysAndInputMethodsStillGiveTheirCharacters) {
    {
        SCOPED_TRACE("a dead key, then o: ó with the o");
        Feed run;
        run.feed({keyEvent(SDL_KEYDOWN, 0x40000000 | 0x1234, SDL_SCANCODE_UNKNOWN),
                  keyEvent(SDL_KEYUP, 0x40000000 | 0x1234, SDL_SCANCODE_UNKNOWN), keyEvent(SDL_KEYDOWN, SDLK_o, SDL_SCANCODE_O),
                  textEvent("ó"), keyEvent(SDL_KEYUP, SDLK_o, SDL_SCANCODE_O)});
        ASSERT_EQ(run.input.size(), 2u);
        EXPECT_EQ(run.input[0].key, 'O');
        EXPECT_EQ(run.input[0].character, 0xF3);
    }
    {
        SCOPED_TRACE("text with no key (an input method, a key the keyboard map lacks)");
        Feed run;
        run.feed({textEvent("Śa")});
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
        run.feed({keyEvent(SDL_KEYDOWN, 0x15B, SDL_SCANCODE_UNKNOWN), textEvent("ś")});
        ASSERT_EQ(run.input.size(), 1u);
        EXPECT_EQ(run.input[0].key, vk::packet);
        EXPECT_EQ(run.input[0].character, 0x9C);
    }
    {
        SCOPED_TRACE("a key held: each repeat is a key down with its character");
        Feed run;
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
    run.feed({keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), windowEvent(SDL_WINDOWEVENT_EXPOSED),
              windowEvent(SDL_WINDOWEVENT_CLOSE), SDL_Event{.type = SDL_QUIT}});
    ASSERT_EQ(run.input.size(), 3u);
    EXPECT_EQ(run.input[0].key, vk::escape);
    EXPECT_EQ(run.input[1].kind, Kind::quit);
    EXPECT_EQ(run.input[2].kind, Kind::quit);
    EXPECT_EQ(run.redraws, 1);
}

// The environment as the user means it: set but empty is unset.
TEST(SdlEnvironment, EmptyVariablesCountAsUnset) {
    struct Case {
        const char* what;
        const char* display;
        const char* wayland;
        const char* videoDriver;
        const char* drivers;
    };
    const Case cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, ""},
        {"all empty", "", "", "", ""},
        {"an X display", ":5", nullptr, nullptr, "x11"},
        {"an X display, the video driver empty", ":5", "", "", "x11"},
        {"both displays", ":5", "wayland-0", nullptr, "x11,wayland"},
        {"a driver chosen", ":5", nullptr, "wayland", "wayland"},
    };
    const auto set = [](const char* name, const char* v) {
        if (v)
            ::setenv(name, v, 1);
        else
            ::unsetenv(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        set("SDL_VIDEODRIVER", c.videoDriver);
        set("SDL_AUDIODRIVER", c.videoDriver && !*c.videoDriver ? "" : nullptr);
        platform::sdl::clearEmptyVariables();
        EXPECT_EQ(platform::sdl::displayDrivers(), c.drivers);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
            const char* left = std::getenv(name);
            EXPECT_TRUE(left == nullptr || *left != '\0') << name << " is still set but empty";
        }
    }
}

}  // namespace
