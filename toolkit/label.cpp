/*
 * Holds a caption and its look. A new caption, font or sizing mode goes through fit(), which
 * resizes the label from its fixed top-left corner.
 */
#include "toolkit/label.h"

namespace toolkit {

void Label::setCaption(std::string caption) {
    caption_ = std::move(caption);
    fit();
    invalidate();
}

void Label::setFont(Font font) {
    font_ = std::move(font);
    fit();
    invalidate();
}

void Label::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    fit();
}

void Label::fit() {
    if (!autoSize_) return;
    const platform::TextSize size = measureText(caption_, font_);
    setBounds({left(), top(), size.width, size.height});
}

void Label::paintEvent(Painter& painter) {
    // The background goes first, or it would cover the text.
    if (!transparent_) painter.fill({0, 0, width(), height()}, color_);
    drawTextAt(painter, {0, 0}, parseCaption(caption_).text, font_, font_.color);
}

}  // namespace toolkit
