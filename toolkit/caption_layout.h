#pragma once
// Where a caption's lines lie over the area that captions are drawn on: the
// text broken at spaces into lines that fit the area's width (less a margin),
// each line centred on a dark band of its own, the lines stacked up from the
// area's bottom edge or, for a caption placed at the top, down from its top
// edge. The caption component draws by it; whatever writes caption files can
// ask it what a caption will cover.
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/text/font_renderer.h"
#include "platform/video/subrip.h"

namespace toolkit {

// Large enough to read from a lesson screen at 800 x 600.
const platform::FontFace& captionFace();

struct CaptionLine {
    std::string text;
    platform::Rect band;     // the dark band behind it
    platform::Point textAt;  // where its text's top-left corner goes
};

// In the area's coordinates, in reading order. Lines that do not fit the
// area's height are left out, the first ones for a caption at the bottom, the
// last ones for one at the top.
std::vector<CaptionLine> layOutCaption(std::string_view text, int areaWidth, int areaHeight,
                                       platform::video::CaptionPlace place);
// The smallest rectangle holding every band; empty for no lines.
platform::Rect captionBox(const std::vector<CaptionLine>& lines);

}  // namespace toolkit
