#pragma once
// What the desktop offers a window while composing it into a display that
// takes pictures straight: a picture the window would copy into the desktop
// as it is goes to the display from the picture itself wherever nothing
// painted after it covers it, and is drawn into the desktop only elsewhere.
#include <span>
#include <vector>

#include "platform/straight_picture.h"

namespace platform::desktop {

class PictureOffer {
public:
    // Parts taken go to `taken`; `above` is what the desktop paints over the
    // window (the windows above it, the focus ring), in desktop pixels.
    PictureOffer(std::vector<StraightPicture>& taken, std::span<const Rect> above) : taken_(taken), above_(above) {}

    // Shows `picture`, its pixel (0, 0) at desktop point `at`, in `area`
    // (desktop pixels): straight where neither `coveredInWindow` (what the
    // window paints over it afterwards) nor anything above the window covers
    // it, copied into `desktop` everywhere else. The picture must stay alive
    // and unchanged until the area is composed again.
    void show(Image& desktop, const Image& picture, Point at, Rect area, std::span<const Rect> coveredInWindow);

private:
    std::vector<StraightPicture>& taken_;
    std::span<const Rect> above_;
};

}  // namespace platform::desktop
