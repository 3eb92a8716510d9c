#include "toolkit/panel.h"

namespace toolkit {

Panel::~Panel() {
    if (source_) source_->displayGone();
}

void Panel::setDisplayFrame(const platform::Image* frame) {
    frame_ = frame;
    invalidate();
}

void Panel::paintBackground(Painter& painter) {
    const platform::Rect all{0, 0, width(), height()};
    if (!frame_ || frame_->empty()) {
        painter.fill(all, color_);
        return;
    }
    // The colour only around the picture: each pixel is written once.
    platform::forEachPartOutside(all, frame_->bounds(), [&](const platform::Rect& part) { painter.fill(part, color_); });
    // Where the display takes pictures straight, what nothing covers goes
    // from the picture to the window, not through the desktop.
    if (platform::desktop::PictureOffer* offer = painter.pictureOffer()) {
        const platform::Rect area = painter.toTarget(frame_->bounds()).intersected(painter.clip());
        offer->show(painter.target(), *frame_, painter.origin(), area, paintedOver());
    } else {
        painter.draw(*frame_, {0, 0}, false);
    }
}

}  // namespace toolkit
