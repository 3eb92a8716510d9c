#pragma once
// Input as the backends deliver it: mouse and keys at desktop coordinates, with
// the virtual-key codes and shift flags of the desktop the course was made for.
#include <cstdint>

#include "platform/graphics/geometry.h"

namespace platform {

enum class MouseButton : std::uint8_t { left, right, middle };

// Shift state flags, as one set: modifier keys and the mouse buttons held.
namespace shift {
constexpr unsigned shiftKey = 1u << 0;
constexpr unsigned altKey = 1u << 1;
constexpr unsigned ctrlKey = 1u << 2;
constexpr unsigned leftButton = 1u << 3;
constexpr unsigned rightButton = 1u << 4;
constexpr unsigned middleButton = 1u << 5;
}  // namespace shift

// Virtual-key codes.
namespace vk {
constexpr int back = 0x08;
constexpr int tab = 0x09;
constexpr int enter = 0x0D;
constexpr int shiftKey = 0x10;
constexpr int control = 0x11;
constexpr int menu = 0x12;  // Alt
constexpr int escape = 0x1B;
constexpr int space = 0x20;
constexpr int pageUp = 0x21;
constexpr int pageDown = 0x22;
constexpr int end = 0x23;
constexpr int home = 0x24;
constexpr int left = 0x25;
constexpr int up = 0x26;
constexpr int right = 0x27;
constexpr int down = 0x28;
constexpr int clear = 0x0C;  // keypad 5 without Num Lock
constexpr int pause = 0x13;
constexpr int capital = 0x14;  // Caps Lock
constexpr int print = 0x2C;
constexpr int insert = 0x2D;
constexpr int del = 0x2E;
constexpr int leftWin = 0x5B;
constexpr int rightWin = 0x5C;
constexpr int apps = 0x5D;
constexpr int numpad0 = 0x60;  // to numpad9 0x69
constexpr int multiply = 0x6A;
constexpr int add = 0x6B;
constexpr int subtract = 0x6D;
constexpr int decimal = 0x6E;
constexpr int divide = 0x6F;
constexpr int f1 = 0x70;  // to F24 0x87
constexpr int f11 = 0x7A;
constexpr int numLock = 0x90;
constexpr int scrollLock = 0x91;
// Punctuation, by its place on a US keyboard.
constexpr int oem1 = 0xBA;  // ;
constexpr int oemPlus = 0xBB;
constexpr int oemComma = 0xBC;
constexpr int oemMinus = 0xBD;
constexpr int oemPeriod = 0xBE;
constexpr int oem2 = 0xBF;  // /
constexpr int oem3 = 0xC0;  // `
constexpr int oem4 = 0xDB;  // [
constexpr int oem5 = 0xDC;  // backslash
constexpr int oem6 = 0xDD;  // ]
constexpr int oem7 = 0xDE;  // '
constexpr int oem102 = 0xE2;  // the extra key beside the left Shift
// A character typed by no key that has a code of its own (an input method).
constexpr int packet = 0xE7;
// Letters and digits are their upper-case ASCII codes, 'A' 0x41 to 'Z' 0x5A, '0' to '9'.
}  // namespace vk

struct InputEvent {
    enum class Kind : std::uint8_t { mouseMove, mouseDown, mouseUp, keyDown, keyUp, quit };
    Kind kind = Kind::mouseMove;
    Point position{};                      // desktop pixels (mouse events)
    MouseButton button = MouseButton::left;  // mouse down and up
    int key = 0;                           // virtual-key code (key events)
    unsigned shift = 0;                    // shift flags at the time of the event
    // The character the key produces in Windows-1250, 0 if none (key down).
    unsigned char character = 0;
};

enum class CursorShape : std::uint8_t { arrow, hourglass, handPoint };

}  // namespace platform
