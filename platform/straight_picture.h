#pragma once
// A part of the desktop that the display takes from a picture as it is (a
// video frame nothing covers there) instead of from the composed desktop,
// whose own pixels there are then not drawn at all: each pixel of the picture
// is written once, into the window. The desktop keeps such parts while they
// stand and hands them to every present.
#include <span>
#include <vector>

#include "platform/graphics/image.h"

namespace platform {

struct StraightPicture {
    const Image* picture;  // alive and unchanged while the part stands
    Point at;              // the desktop point of the picture's pixel (0, 0)
    Rect area;             // desktop pixels, inside the picture
    friend bool operator==(const StraightPicture&, const StraightPicture&) = default;
};

// Takes `hole` out of the rectangles `parts`.
inline void cutOut(std::vector<Rect>& parts, const Rect& hole) {
    std::vector<Rect> left;
    for (const Rect& r : parts) forEachPartOutside(r, hole, [&left](const Rect& part) { left.push_back(part); });
    parts.swap(left);
}

// Splits `r` by where its pixels come from: `fromDesktop(Rect)` for each part
// that no straight picture shows, `fromPicture(const StraightPicture&, Rect)`
// for each part that one does. The parts of `straight` do not overlap.
template <class FromDesktop, class FromPicture>
void forEachSource(const Rect& r, std::span<const StraightPicture> straight, FromDesktop&& fromDesktop,
                   FromPicture&& fromPicture) {
    std::vector<Rect> rest{r};
    for (const StraightPicture& s : straight)
        if (const Rect part = s.area.intersected(r); !part.empty()) {
            fromPicture(s, part);
            cutOut(rest, part);
        }
    for (const Rect& part : rest)
        if (!part.empty()) fromDesktop(part);
}

// Draws the straight pictures' parts inside `clip` into `image`, whose pixel
// (0, 0) is desktop point `origin`: the desktop as the display shows it.
inline void drawStraightPictures(Image& image, std::span<const StraightPicture> straight, Rect clip,
                                 Point origin = {0, 0}) {
    for (const StraightPicture& s : straight)
        if (const Rect part = s.area.intersected(clip); !part.empty())
            image.draw(*s.picture, {s.at.x - origin.x, s.at.y - origin.y}, part.translated(-origin.x, -origin.y),
                       false);
}

}  // namespace platform
