#include "shell/screen_definition.h"

#include "platform/graphics/color.h"

namespace screen_definition {

void hotspot(toolkit::Shape& shape, toolkit::WinControl& parent, platform::Rect rect, Brush brush) {
    place(shape, parent, rect);
    shape.setShape(toolkit::ShapeKind::rectangle);
    shape.setBrush(brush == Brush::white ? toolkit::BrushStyle::solid : toolkit::BrushStyle::clear,
                   platform::colors::white);
    // A pen without colour: nothing of the outline is drawn.
    shape.setPen(platform::colors::white, 0, toolkit::PenMode::mask);
    shape.setCursor(toolkit::Cursor::handPoint);
}

}  // namespace screen_definition
