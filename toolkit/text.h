#pragma once
// Fonts as forms describe them, and drawing of Windows-1250 texts.
#include <string>
#include <string_view>

#include "platform/graphics/color.h"
#include "platform/text/font_renderer.h"
#include "toolkit/painter.h"

namespace toolkit {

struct Font {
    std::string name = "MS Sans Serif";
    // A negative height is a character height in pixels; a positive one the
    // height of the character cell.
    int height = -11;
    bool bold = false;
    bool italic = false;
    platform::Pixel color = platform::colors::windowText;

    platform::FontFace face() const;
};

enum class TextAlign { left, center };

// The extent of a Windows-1250 text.
platform::TextSize measureText(std::string_view cp1250, const Font& font);
// Draws a Windows-1250 text in `box`, vertically centred, in `color`.
void drawText(Painter& painter, platform::Rect box, std::string_view cp1250, const Font& font, platform::Pixel color,
              TextAlign align);
// Draws at `at` (top-left of the text's line).
void drawTextAt(Painter& painter, platform::Point at, std::string_view cp1250, const Font& font,
                platform::Pixel color);

// A caption with an '&' before its accelerator letter: the text shown, and
// where the underlined letter is (npos if none).
struct Caption {
    std::string text;
    std::size_t underline = std::string::npos;
};
Caption parseCaption(std::string_view cp1250);

}  // namespace toolkit
