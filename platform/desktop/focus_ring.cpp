/*
 * Works out the band around the focused rectangle and paints its four sides as dashes, limited to
 * the ring's window, the region being composed and the desktop.
 */
#include "platform/desktop/focus_ring.h"

namespace platform::desktop {

namespace {

// One side of the band: its dashes counted along it from `start`.
void drawSide(Image& desktop, Rect side, Rect clip, bool horizontal, int start) {
    const Rect r = side.intersected(clip);
    for (int y = r.top; y < r.bottom(); ++y)
        for (int x = r.left; x < r.right(); ++x) {
            // Counted from the ring's own corner, not from the clip, so a partial repaint
            // continues the same dashes: offsets 0 and 1 are black, 2 and 3 white.
            const int along = (horizontal ? x : y) - start;
            desktop.at(x, y) = (along / kFocusRingDash) % 2 == 0 ? colors::black : colors::white;
        }
}

}  // namespace

Rect focusRingBounds(const FocusRing& ring) {
    const Rect& a = ring.around;
    if (a.empty()) return {};
    const Rect outer{a.left - kFocusRingWidth, a.top - kFocusRingWidth, a.width + 2 * kFocusRingWidth,
                     a.height + 2 * kFocusRingWidth};
    return outer.intersected(ring.clip);
}

void drawFocusRing(Image& desktop, const FocusRing& ring, Rect clip) {
    const Rect area = focusRingBounds(ring).intersected(clip).intersected(desktop.bounds());
    if (area.empty()) return;
    const Rect& a = ring.around;
    const int w = kFocusRingWidth;
    const int left = a.left - w, top = a.top - w;
    drawSide(desktop, {left, top, a.width + 2 * w, w}, area, true, left);
    drawSide(desktop, {left, a.bottom(), a.width + 2 * w, w}, area, true, left);
    // The corners belong to the horizontal sides, so the upright ones start at a.top, which is
    // offset 2 from `top`: a white dash.
    drawSide(desktop, {left, a.top, w, a.height}, area, false, top);
    drawSide(desktop, {a.right(), a.top, w, a.height}, area, false, top);
}

}  // namespace platform::desktop
