/*
 * Turns mouse and key events into a pressed look and a click, and paints the button from that
 * state. held_ says that the left button went down here and is not yet released, down_ whether the
 * face is drawn pressed in. Each change of down_ invalidates the control, and paintBackground then
 * chooses the bevel and shifts the caption by it.
 */
#include "toolkit/button.h"

#include "platform/text/cp1250.h"
#include "toolkit/form.h"

namespace toolkit {

unsigned char Button::accelerator() const {
    const Caption c = parseCaption(caption_);
    if (c.underline == std::string::npos) return 0;
    return platform::cp1250ToUpper(static_cast<unsigned char>(c.text[c.underline]));
}

void Button::setDown(bool down) {
    if (down == down_) return;
    down_ = down;
    invalidate();
}

void Button::mouseDownEvent(const MouseEvent& event) {
    if (event.button == MouseButton::left) {
        held_ = true;
        setDown(true);
    }
    WinControl::mouseDownEvent(event);
}

void Button::mouseMoveEvent(const MouseEvent& event) {
    // While held, dragging off the button raises it and dragging back presses it in again; a
    // pointer merely passing over changes nothing.
    if (held_) setDown(platform::Rect{0, 0, width(), height()}.contains({event.x, event.y}));
}

void Button::mouseUpEvent(const MouseEvent& event) {
    if (event.button == MouseButton::left) {
        held_ = false;
        setDown(false);
    }
    WinControl::mouseUpEvent(event);
}

void Button::defaultKeyHandling(KeyEvent& event) {
    if (event.key == vk::enter || event.key == vk::space) {
        // Zero marks the key as used, the same sign by which WinControl::keyDownEvent skips the
        // default handling.
        event.key = 0;
        clickEvent();
    }
}

void Button::paintBackground(Painter& painter) {
    using namespace platform::colors;
    const int w = width(), h = height();
    Form* f = form();
    const bool focused = f && f->activeControl() == this;
    painter.fill({0, 0, w, h}, buttonFace);
    if (down_) {
        painter.fill({0, 0, w, 1}, black);
        painter.fill({0, 0, 1, h}, black);
        painter.fill({0, h - 1, w, 1}, black);
        painter.fill({w - 1, 0, 1, h}, black);
        painter.fill({1, 1, w - 2, 1}, buttonShadow);
        painter.fill({1, 1, 1, h - 2}, buttonShadow);
    } else {
        // A focused button carries the black frame of the default button.
        const int o = focused ? 1 : 0;
        if (focused) {
            painter.fill({0, 0, w, 1}, black);
            painter.fill({0, 0, 1, h}, black);
        }
        // The bevel moves in by o to make room for the frame: at a width of 75 the highlight is 75
        // wide from 0, or 73 wide from 1 with the focus.
        painter.fill({o, o, w - 2 * o, 1}, buttonHighlight);
        painter.fill({o, o, 1, h - 2 * o}, buttonHighlight);
        painter.fill({0, h - 1, w, 1}, black);
        painter.fill({w - 1, 0, 1, h}, black);
        painter.fill({o + 1, h - 2 - o, w - 2 - 2 * o, 1}, buttonShadow);
        painter.fill({w - 2 - o, o + 1, 1, h - 2 - 2 * o}, buttonShadow);
    }
    const Caption c = parseCaption(caption_);
    const platform::TextSize size = measureText(c.text, font_);
    const int shift = down_ ? 1 : 0;
    // A caption 41 wide on a button of 75 starts at 17, or at 18 when pressed.
    const int x = (w - size.width) / 2 + shift, y = (h - size.height) / 2 + shift;
    drawTextAt(painter, {x, y}, c.text, font_, windowText);
    if (c.underline != std::string::npos) {
        // The underline starts where the text before the letter ends, so both widths are measured
        // in the caption's own font.
        const int before = measureText(c.text.substr(0, c.underline), font_).width;
        const int letter = measureText(c.text.substr(c.underline, 1), font_).width;
        painter.fill({x + before, y + size.height - 2, letter, 1}, windowText);
    }
    if (focused) {
        // The dotted focus rectangle inside the bevel.
        for (int i = 4; i < w - 4; i += 2) {
            painter.plot(i, 4, black);
            painter.plot(i, h - 5, black);
        }
        for (int j = 4; j < h - 4; j += 2) {
            painter.plot(4, j, black);
            painter.plot(w - 5, j, black);
        }
    }
}

}  // namespace toolkit
