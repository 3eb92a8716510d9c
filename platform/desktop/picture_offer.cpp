/*
 * Divides the visible part of a picture between the display, which gets the uncovered pieces, and
 * the desktop image.
 */
#include "platform/desktop/picture_offer.h"

namespace platform::desktop {

void PictureOffer::show(Image& desktop, const Image& picture, Point at, Rect area,
                        std::span<const Rect> coveredInWindow) {
    area = area.intersected(picture.bounds().translated(at.x, at.y)).intersected(desktop.bounds());
    if (area.empty()) return;
    std::vector<Rect> straight{area};
    for (const Rect& r : coveredInWindow) cutOut(straight, r);
    for (const Rect& r : above_) cutOut(straight, r);
    // Starts as the whole area and loses each straight piece, so only the covered parts are
    // copied.
    std::vector<Rect> drawn{area};
    for (const Rect& r : straight) {
        taken_.push_back({&picture, at, r});
        cutOut(drawn, r);
    }
    for (const Rect& r : drawn) desktop.draw(picture, at, r, false);
}

}  // namespace platform::desktop
