/*
 * Breaks a caption into lines that fit the area, then stacks them from the edge its place names.
 * brokenLines does the breaking by measured width; layOutCaption gives each line a centred
 * position and a band, and stops at the first band that would leave the area. Measuring goes
 * through captionFace throughout, so text drawn in another face would not match its bands.
 */
#include "toolkit/caption_layout.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr int kPadding = 6;  // round the text on its band, and between the bands and the area's edge
constexpr int kLineGap = 2;

// The caption's lines, each broken further at spaces where it is wider than `width`.
std::vector<std::string> brokenLines(std::string_view text, int width) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    // The comparison includes the end: a search that finds no further newline sets pos to one past
    // the size, which ends the loop after the last line. The word loop below works the same way.
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        std::string current;
        std::size_t w = 0;
        while (w <= line.size()) {
            const std::size_t sp = line.find(' ', w);
            const std::string_view word = line.substr(w, sp == std::string_view::npos ? std::string_view::npos : sp - w);
            w = sp == std::string_view::npos ? line.size() + 1 : sp + 1;
            std::string candidate = current;
            if (!candidate.empty()) candidate += ' ';
            candidate += word;
            // A word too wide by itself still gets a line of its own, unbroken, because the width
            // is tested only when the line already holds something.
            if (!current.empty() && platform::measureText(candidate, captionFace()).width > width) {
                out.push_back(std::move(current));
                current = std::string(word);
            } else {
                current = std::move(candidate);
            }
        }
        if (!current.empty()) out.push_back(std::move(current));
    }
    return out;
}

}  // namespace

const platform::FontFace& captionFace() {
    static const platform::FontFace face{"Arial", 16, true, false};
    return face;
}

std::vector<CaptionLine> layOutCaption(std::string_view text, int areaWidth, int areaHeight,
                                       platform::video::CaptionPlace place) {
    std::vector<CaptionLine> out;
    // Four paddings are one on each side of the text and one on each side of the band: in an area
    // 640 wide, text of at most 616 gets a band of 628, from 6 to 634.
    const std::vector<std::string> lines = brokenLines(text, areaWidth - 4 * kPadding);
    const auto lineAt = [&](const std::string& line, int top) {
        const platform::TextSize size = platform::measureText(line, captionFace());
        const int x = (areaWidth - size.width) / 2;
        return CaptionLine{line, {x - kPadding, top - kLineGap / 2, size.width + 2 * kPadding, size.height + kLineGap},
                           {x, top}};
    };
    if (place == platform::video::CaptionPlace::top) {
        int y = kPadding;
        for (const std::string& line : lines) {
            if (line.empty()) continue;
            CaptionLine l = lineAt(line, y);
            if (l.band.bottom() > areaHeight) break;
            // The next text starts 1 below this band and its own band 1 above that text, so the
            // bands touch without overlapping.
            y = l.band.bottom() + kLineGap / 2;
            out.push_back(std::move(l));
        }
        return out;
    }
    int y = areaHeight - kPadding;
    // Placed from the last line upwards, so that when the height runs out it is the first lines
    // that are dropped.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->empty()) continue;
        const int height = platform::measureText(*it, captionFace()).height;
        CaptionLine l = lineAt(*it, y - height);
        if (l.band.top < 0) break;
        y = l.band.top - kLineGap / 2;
        out.push_back(std::move(l));
    }
    // Back to reading order, since the lines were collected from the bottom up.
    std::reverse(out.begin(), out.end());
    return out;
}

platform::Rect captionBox(const std::vector<CaptionLine>& lines) {
    platform::Rect box;
    for (const CaptionLine& l : lines) box = box.united(l.band);
    return box;
}

}  // namespace toolkit
