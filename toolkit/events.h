#pragma once
// The events the toolkit delivers to controls and forms, with their parameters.
#include <functional>
#include <utility>

#include "platform/input.h"

namespace toolkit {

class Control;
class Form;

using MouseButton = platform::MouseButton;
using ShiftState = unsigned;  // platform::shift flags
namespace vk = platform::vk;
namespace shift = platform::shift;

struct MouseEvent {
    MouseButton button = MouseButton::left;
    ShiftState shift = 0;
    int x = 0;  // in the control's own coordinates
    int y = 0;
};

struct KeyEvent {
    int key = 0;  // virtual-key code; a handler that sets it to 0 consumes the key
    ShiftState shift = 0;
    unsigned char character = 0;  // Windows-1250 character, 0 if none
};

// What closing a form does with it.
enum class CloseAction { none = 0, hide = 1, free = 2, minimize = 3 };

enum class ModalResult { none = 0, ok = 1, cancel = 2 };

using NotifyHandler = std::function<void(Control& sender)>;
using MouseHandler = std::function<void(Control& sender, const MouseEvent& event)>;
using KeyHandler = std::function<void(Control& sender, KeyEvent& event)>;
using CloseHandler = std::function<void(Form& sender, CloseAction& action)>;

}  // namespace toolkit

namespace toolkit {

// A handler that calls `method` on `owner` with the event's own parameters:
// `sTematy.onMouseUp = toolkit::bind(this, &TfS1::sTematyMouseUp);`
template <class Owner, class... Args>
auto bind(Owner* owner, void (Owner::*method)(Args...)) {
    return [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); };
}

}  // namespace toolkit
