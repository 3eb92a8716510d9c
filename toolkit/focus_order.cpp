/*
 * Works out afresh, on each call, which controls of a form the keyboard can stop at and in what
 * sequence. One walk over the descendants numbers them, keeps those that isStop accepts and sorts
 * them by place; stops and next both build on that list. No state is held between calls, so a
 * control that was hidden, moved or covered is judged as it stands now.
 */
#include "toolkit/focus_order.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "toolkit/form.h"

namespace toolkit::focus_order {

namespace {

// The control itself counts too, and so does the form at the top: disabling a panel takes the
// controls inside it out of the order.
bool enabledChain(const Control& control) {
    for (const Control* c = &control; c; c = c->parent())
        if (!c->enabled()) return false;
    return true;
}

bool candidate(const Control& control, bool hotspots) {
    if (control.windowed()) return control.canFocus();
    return hotspots && control.answersMouse();
}

// Whether some pixel of `control` takes the mouse. The rectangles of the
// controls that meet it cut it into cells within which the hit test does not
// change; one point of each cell is tested.
bool reachable(Form& form, Control& control) {
    const platform::Rect area = control.visibleRect().intersected(form.desktopRect());
    if (area.empty()) return false;
    // The edges become grid lines: with an area from x 0 to 100 and another control from 40 to 60,
    // the columns start at 0, 40 and 60. The top left point of a cell stands for all of it; the
    // last edge only closes the last cell.
    std::vector<int> xs{area.left, area.right()};
    std::vector<int> ys{area.top, area.bottom()};
    forEachDescendant(form, [&](Control& other) {
        if (&other == &control || !other.showing()) return;
        const platform::Rect r = other.visibleRect().intersected(area);
        if (r.empty()) return;
        xs.insert(xs.end(), {r.left, r.right()});
        ys.insert(ys.end(), {r.top, r.bottom()});
    });
    for (auto* edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    for (std::size_t j = 0; j + 1 < ys.size(); ++j)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i)
            if (form.hitTest(form.fromDesktop({xs[i], ys[j]})) == &control) return true;
    return false;
}

// A control's place in the order: windowed ones first, in definition order;
// then the hotspots by their top, then their left edge, ties in definition order.
using Place = std::tuple<int, int, int, int>;

// The leading 0 or 1 keeps the two groups apart. A hotspot at top 10, left 200 comes before one at
// top 40, left 50.
Place placeOf(const Control& control, int definitionIndex) {
    if (control.windowed()) return {0, 0, 0, definitionIndex};
    const platform::Rect r = control.desktopRect();
    return {1, r.top, r.left, definitionIndex};
}

struct Entry {
    Control* control;
    Place place;
};

std::vector<Entry> ordered(Form& form, bool hotspots, const Control* from, std::optional<Place>& fromPlace) {
    std::vector<Entry> entries;
    int index = 0;
    forEachDescendant(form, [&](Control& c) {
        // The index advances for controls that are no stops too, so a hidden `from` still has a
        // place; one outside the form leaves fromPlace empty.
        const Place place = placeOf(c, index++);
        if (&c == from) fromPlace = place;
        if (isStop(form, c, hotspots)) entries.push_back({&c, place});
    });
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.place < b.place; });
    return entries;
}

}  // namespace

bool isStop(Form& form, Control& control, bool hotspots) {
    // The cheap tests come first, since reachable may hit-test many points.
    if (!candidate(control, hotspots) || !control.showing() || !enabledChain(control)) return false;
    if (control.form() != &form) return false;
    if (control.windowed()) return !control.visibleRect().intersected(form.desktopRect()).empty();
    return reachable(form, control);
}

std::vector<Control*> stops(Form& form, bool hotspots) {
    std::optional<Place> unused;
    std::vector<Control*> out;
    for (const Entry& e : ordered(form, hotspots, nullptr, unused)) out.push_back(e.control);
    return out;
}

Control* next(Form& form, const Control* from, bool forward, bool hotspots) {
    std::optional<Place> fromPlace;
    const std::vector<Entry> entries = ordered(form, hotspots, from, fromPlace);
    if (entries.empty()) return nullptr;
    if (!fromPlace) return forward ? entries.front().control : entries.back().control;
    // The comparisons are strict, so `from` itself is passed over; where it is the only stop, the
    // wrap returns it again.
    if (forward) {
        for (const Entry& e : entries)
            if (e.place > *fromPlace) return e.control;
        return entries.front().control;
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->place < *fromPlace) return it->control;
    return entries.back().control;
}

}  // namespace toolkit::focus_order
