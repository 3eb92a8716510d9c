#pragma once
// Where a lesson's captions go. The lesson screen draws a caption along the
// bottom of the area it keeps for captions, or along its top when the caption
// file says so ({\an8}); a caption goes to the top when at the bottom it would
// cover a part of the picture that its sentence acts on or speaks of.
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"
#include "tools/demo-media/recorder/recording.h"

namespace recorder {

// The sentence as its caption holds it: broken near the middle when long.
std::string captionLines(const std::string& sentence);
// What the caption covers of the picture, drawn in `area` (the picture's pixels).
platform::Rect captionBox(const std::string& sentence, platform::Rect area, bool top);
// Sets each cue's place from the regions of its sentence (one list a cue).
void placeCaptions(std::vector<Cue>& cues, const std::vector<std::vector<platform::Rect>>& regions,
                   platform::Rect area);

}  // namespace recorder
