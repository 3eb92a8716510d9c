#pragma once
// The building blocks of the lesson screens' definitions: placing a component
// on its parent at its rectangle (in definition order, which is stacking
// order), and the invisible hotspot shape laid over a painted label.
#include "platform/graphics/color.h"
#include "toolkit/control.h"
#include "toolkit/cursor.h"
#include "toolkit/shape.h"

namespace lesson_parts {

// Joins `parent` on top of what is already there, at `bounds`.
template <class C>
C& layOut(C& component, toolkit::WinControl& parent, platform::Rect bounds) {
    component.setParent(&parent);
    component.setBounds(bounds);
    return component;
}

// A white solid brush and a white pen, both drawn in mask mode: every pixel
// stays as it was, so the shape shows nothing but takes the mouse. The hand
// pointer shows over it.
inline toolkit::Shape& hotspot(toolkit::Shape& shape) {
    shape.setShape(toolkit::ShapeKind::rectangle);
    shape.setBrush(toolkit::BrushStyle::solid, platform::colors::white);
    shape.setPen(platform::colors::white, 1, toolkit::PenMode::mask);
    shape.setCursor(toolkit::Cursor::handPoint);
    return shape;
}

// The show command the lesson screens pass when they start the spreadsheet
// program: activate its window and show it at its current size and position.
inline constexpr int kShowActivated = 5;

}  // namespace lesson_parts
