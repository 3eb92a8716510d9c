/*
 * Turns Windows-1250 text into UTF-8 for the platform's measuring and rendering, with the pixel
 * size taken from Font::face(). drawText() measures first to find the position, then draws through
 * drawTextAt().
 */
#include "toolkit/text.h"

#include <cstdlib>

#include "platform/text/cp1250.h"

namespace toolkit {

// A height of -11 gives 11 pixels; a cell height of 16 gives (64 + 2) / 5 = 13, the 2 rounding to
// the nearest.
platform::FontFace Font::face() const {
    // A cell height includes the internal leading, about a fifth of it.
    const int pixels = height < 0 ? -height : (height * 4 + 2) / 5;
    return {name, pixels, bold, italic};
}

platform::TextSize measureText(std::string_view cp1250, const Font& font) {
    return platform::measureText(platform::cp1250ToUtf8(cp1250), font.face());
}

void drawTextAt(Painter& painter, platform::Point at, std::string_view cp1250, const Font& font,
                platform::Pixel color) {
    const platform::Image text = platform::renderText(platform::cp1250ToUtf8(cp1250), font.face(), color);
    if (!text.empty()) painter.draw(text, at);
}

void drawText(Painter& painter, platform::Rect box, std::string_view cp1250, const Font& font, platform::Pixel color,
              TextAlign align) {
    const platform::TextSize size = measureText(cp1250, font);
    const int x = align == TextAlign::center ? box.left + (box.width - size.width) / 2 : box.left;
    const int y = box.top + (box.height - size.height) / 2;
    // Positions in the sub-painter count from the box's corner, so that corner is subtracted
    // below.
    Painter clipped = painter.sub(box);
    drawTextAt(clipped, {x - box.left, y - box.top}, cp1250, font, color);
}

Caption parseCaption(std::string_view cp1250) {
    Caption caption;
    for (std::size_t i = 0; i < cp1250.size(); ++i) {
        // "&Save" gives "Save" with underline 0, and "A && B" gives "A & B" with none. The first
        // marked letter wins, and a lone '&' at the end stays as text.
        if (cp1250[i] == '&' && i + 1 < cp1250.size()) {
            ++i;
            if (cp1250[i] != '&' && caption.underline == std::string::npos) caption.underline = caption.text.size();
        }
        caption.text += cp1250[i];
    }
    return caption;
}

}  // namespace toolkit
