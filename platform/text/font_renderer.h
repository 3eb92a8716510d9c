#pragma once
// Text drawn with TrueType fonts from the system's font packages. The font
// families the course names are mapped to free stand-ins of the same kind.
#include <string>
#include <string_view>

#include "platform/graphics/image.h"

namespace platform {

struct FontFace {
    std::string family;   // as the course names it, e.g. "MS Sans Serif"
    int pixelHeight = 11;  // character height in pixels
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

struct TextSize {
    int width = 0;
    int height = 0;
};

// The extent of one line of UTF-8 text.
TextSize measureText(std::string_view utf8, const FontFace& face);
// One line of UTF-8 text in `color` on a transparent ground.
Image renderText(std::string_view utf8, const FontFace& face, Pixel color);
// The font file a family stands for (for diagnostics and tests).
std::string fontFileFor(const FontFace& face);

}  // namespace platform
