#pragma once
// The order in which Tab visits the controls of a form. First come the
// windowed controls that take the focus (lists, buttons), in their definition
// order; then, on a form that lets its hotspots take the keyboard, every
// graphic control that answers the mouse and that the mouse can reach
// somewhere, top to bottom and left to right on the screen. Hidden controls,
// and controls that others lie over entirely, are no stops.
#include <vector>

#include "toolkit/control.h"

namespace toolkit {

class Form;

namespace focus_order {

// Whether Tab stops at `control` now; `hotspots`: the form lets its hotspots take the keyboard.
bool isStop(Form& form, Control& control, bool hotspots);
// The stops of `form` now, in their order.
std::vector<Control*> stops(Form& form, bool hotspots);
// The stop after (`forward`) or before `from` in the order, round the end.
// `from` need not be a stop itself: the order is taken from its place. With
// no `from`, the first (or last) stop. Nullptr when the form has no stop.
Control* next(Form& form, const Control* from, bool forward, bool hotspots);

}  // namespace focus_order
}  // namespace toolkit
