/*
 * Keeps a picture and its display options, and has the control repainted when the picture or the
 * stretching changes. Automatic sizing moves only the right and bottom edges.
 */
#include "toolkit/image.h"

namespace toolkit {

void Image::setPicture(Picture picture) {
    picture_ = std::move(picture);
    // An empty picture leaves the old bounds, so the control keeps its area.
    if (autoSize_ && !picture_.empty()) setBounds({left(), top(), picture_.width(), picture_.height()});
    invalidate();
}

void Image::setStretch(bool stretch) {
    stretch_ = stretch;
    invalidate();
}

void Image::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_ && !picture_.empty()) setBounds({left(), top(), picture_.width(), picture_.height()});
}

void Image::paintEvent(Painter& painter) {
    if (picture_.empty()) return;
    if (stretch_)
        painter.drawStretched(picture_.image(), {0, 0, width(), height()});
    else
        painter.draw(picture_.image(), {0, 0});
}

}  // namespace toolkit
