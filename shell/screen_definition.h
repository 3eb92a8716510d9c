#pragma once
// Building blocks of the screens' definitions: each component joins its
// screen (or panel) on top of those defined before it, at its rectangle.
#include "platform/graphics/geometry.h"
#include "toolkit/control.h"
#include "toolkit/cursor.h"
#include "toolkit/shape.h"

namespace screen_definition {

// Places `control` on `parent` at `rect`, above every component defined before it.
template <class C>
C& place(C& control, toolkit::WinControl& parent, platform::Rect rect) {
    control.setParent(&parent);
    control.setBounds(rect);
    return control;
}

enum class Brush { white, clear };

// An invisible hotspot shape over the background picture: a rectangle whose
// white brush and pen without colour are drawn in mask mode, which leaves the
// picture beneath as it was (a clear brush draws nothing at all). It shows the
// hand pointer.
void hotspot(toolkit::Shape& shape, toolkit::WinControl& parent, platform::Rect rect, Brush brush = Brush::white);

}  // namespace screen_definition
