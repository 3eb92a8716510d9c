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
    painter.fill({0, 0, width(), height()}, color_);
    if (frame_ && !frame_->empty()) painter.draw(*frame_, {0, 0}, false);
}

}  // namespace toolkit
