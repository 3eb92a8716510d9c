#pragma once
// Points and rectangles in desktop or window pixels.
#include <algorithm>

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle given by its left, top, width and height; right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= left && p.x < right() && p.y >= top && p.y < bottom(); }
    Rect translated(int dx, int dy) const { return {left + dx, top + dy, width, height}; }

    Rect intersected(const Rect& o) const {
        const int l = std::max(left, o.left), t = std::max(top, o.top);
        const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return (r > l && b > t) ? Rect{l, t, r - l, b - t} : Rect{};
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        const int l = std::min(left, o.left), t = std::min(top, o.top);
        const int r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Calls `part` with each of the (at most four) rectangles that make up what
// of `r` lies outside `hole`: the bands above and below it, then the pieces
// to its left and right.
template <class Part>
void forEachPartOutside(const Rect& r, const Rect& hole, Part&& part) {
    const Rect h = r.intersected(hole);
    if (h.empty()) {
        if (!r.empty()) part(r);
        return;
    }
    if (h.top > r.top) part(Rect{r.left, r.top, r.width, h.top - r.top});
    if (h.bottom() < r.bottom()) part(Rect{r.left, h.bottom(), r.width, r.bottom() - h.bottom()});
    if (h.left > r.left) part(Rect{r.left, h.top, h.left - r.left, h.height});
    if (h.right() < r.right()) part(Rect{h.right(), h.top, r.right() - h.right(), h.height});
}

}  // namespace platform
