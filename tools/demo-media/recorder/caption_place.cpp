/*
 * Decides whether a cue's caption goes to the top or the bottom. The sentence is broken if long
 * and laid out by the same code the Subtitles control paints from, and the resulting bottom box is
 * tested against the sentence's regions.
 */
#include "tools/demo-media/recorder/caption_place.h"

#include <algorithm>

#include "toolkit/caption_layout.h"

namespace recorder {

namespace {

// Characters, not bytes, so that Polish letters count once.
std::size_t letters(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::string captionLines(const std::string& sentence) {
    constexpr std::size_t kLine = 48;
    if (letters(sentence) <= kLine) return sentence;
    // The space nearest the middle.
    const std::size_t middle = sentence.size() / 2;
    std::size_t best = std::string::npos;
    const auto distance = [middle](std::size_t i) { return i > middle ? i - middle : middle - i; };
    for (std::size_t i = 0; i < sentence.size(); ++i)
        if (sentence[i] == ' ' && (best == std::string::npos || distance(i) < distance(best))) best = i;
    // Without a space there is nowhere to break, so a long sentence stays on one line.
    if (best == std::string::npos) return sentence;
    std::string out = sentence.substr(0, best);
    out += '\n';
    out += sentence.substr(best + 1);
    return out;
}

platform::Rect captionBox(const std::string& sentence, platform::Rect area, bool top) {
    using platform::video::CaptionPlace;
    const auto lines = toolkit::layOutCaption(captionLines(sentence), area.width, area.height,
                                              top ? CaptionPlace::top : CaptionPlace::bottom);
    // The layout counts from the area's own corner; the shift brings the box into the picture's
    // coordinates.
    return toolkit::captionBox(lines).translated(area.left, area.top);
}

void placeCaptions(std::vector<Cue>& cues, const std::vector<std::vector<platform::Rect>>& regions,
                   platform::Rect area) {
    for (std::size_t i = 0; i < cues.size() && i < regions.size(); ++i) {
        const platform::Rect bottom = captionBox(cues[i].text, area, false);
        // One overlap is enough for the top, and a cue without regions stays at the bottom. The
        // top box is not tested.
        cues[i].top = std::any_of(regions[i].begin(), regions[i].end(),
                                  [&](const platform::Rect& r) { return !r.intersected(bottom).empty(); });
    }
}

}  // namespace recorder
