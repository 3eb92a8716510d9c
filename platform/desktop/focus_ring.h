#pragma once
// The keyboard focus ring: a 2-pixel band just outside the rectangle that has
// the keyboard focus, in short dashes of black and white, so that it shows on
// any picture. The desktop draws it over every window, as an overlay.
#include <optional>

#include "platform/graphics/image.h"

namespace platform::desktop {

struct FocusRing {
    Rect around;  // what has the focus, in desktop pixels
    Rect clip;    // the window it belongs to: the ring stays inside it
    friend bool operator==(const FocusRing&, const FocusRing&) = default;
};

inline constexpr int kFocusRingWidth = 2;
inline constexpr int kFocusRingDash = 2;  // pixels of each colour along the band

// The pixels the ring may touch.
Rect focusRingBounds(const FocusRing& ring);
// Draws the ring into `desktop`, touching only pixels inside `clip`.
void drawFocusRing(Image& desktop, const FocusRing& ring, Rect clip);

}  // namespace platform::desktop
