/*
 * Paints a rectangle with area fills and a rounded rectangle pixel by pixel. For the latter
 * inside() is asked twice: with no inset for the outline, then inset by the pen width to tell
 * border from interior. The pen mode decides for brush and pen alike whether a colour replaces the
 * target's pixel or is ANDed into it.
 */
#include "toolkit/shape.h"

#include <algorithm>

namespace toolkit {

// Whether pixel (x, y) lies inside the outline shrunk by `inset` pixels. A
// rounded rectangle's corners have a radius of a quarter of its shorter side.
bool Shape::inside(int x, int y, int inset) const {
    const int w = width() - 2 * inset, h = height() - 2 * inset;
    const int px = x - inset, py = y - inset;
    if (px < 0 || py < 0 || px >= w || py >= h) return false;
    if (kind_ == ShapeKind::rectangle) return true;
    // The radius shrinks with the inset, so both arcs share one centre: a 40 x 20 shape has radius
    // 5, and 3 inside a pen of 2.
    const int r = std::max(0, std::min(width(), height()) / 4 - inset);
    if (r == 0) return true;
    // The nearest corner centre; between the corners it is the pixel itself, so the distance is 0.
    const int cx = px < r ? r : (px >= w - r ? w - r - 1 : px);
    const int cy = py < r ? r : (py >= h - r ? h - r - 1 : py);
    const int dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= r * r;
}

void Shape::paintEvent(Painter& painter) {
    const int pen = std::max(penWidth_, 0);
    const auto put = [&](int x, int y, platform::Pixel color) {
        if (penMode_ == PenMode::mask) {
            const platform::Point p{painter.origin().x + x, painter.origin().y + y};
            // Written straight to the target, so origin and clip are applied here; the OR keeps
            // the target's alpha through the AND.
            if (painter.clip().contains(p)) painter.target().at(p.x, p.y) &= (color | 0xFF000000u);
        } else {
            painter.plot(x, y, color);
        }
    };
    if (kind_ == ShapeKind::rectangle) {
        const auto area = [&](platform::Rect r, platform::Pixel color) {
            if (penMode_ == PenMode::mask)
                painter.maskFill(r, color);
            else
                painter.fill(r, color);
        };
        const int w = width(), h = height();
        if (brushStyle_ == BrushStyle::solid) area({pen, pen, w - 2 * pen, h - 2 * pen}, brushColor_);
        if (pen > 0) {
            area({0, 0, w, std::min(pen, h)}, penColor_);
            area({0, h - pen, w, std::min(pen, h)}, penColor_);
            // The sides leave out the rows of the top and bottom strips.
            area({0, pen, std::min(pen, w), h - 2 * pen}, penColor_);
            area({w - pen, pen, std::min(pen, w), h - 2 * pen}, penColor_);
        }
        return;
    }
    const platform::Rect visible = painter.clip().translated(-painter.origin().x, -painter.origin().y)
                                       .intersected({0, 0, width(), height()});
    for (int y = visible.top; y < visible.bottom(); ++y) {
        for (int x = visible.left; x < visible.right(); ++x) {
            if (!inside(x, y, 0)) continue;
            const bool onPen = !inside(x, y, pen);
            if (onPen)
                put(x, y, penColor_);
            else if (brushStyle_ == BrushStyle::solid)
                put(x, y, brushColor_);
        }
    }
}

}  // namespace toolkit
