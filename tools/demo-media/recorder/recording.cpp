/*
 * Plans a lesson in time and plays the plan back as frames. layOut walks the timeline's steps, and
 * Planner turns each action into timed changes, applying every change at once to a scratch scene
 * so that later targets and pointer paths start from the state reached by then. The steps must
 * therefore be planned in order, as the scratch scene cannot go back. After the walk, layOut fixes
 * the length, the captions and the order of the events, and renderFrames replays those events on a
 * fresh scene.
 */
#include "tools/demo-media/recorder/recording.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/text/font_renderer.h"
#include "tools/demo-media/recorder/caption_place.h"
#include "tools/demo-media/recorder/text_lines.h"

namespace recorder {

using platform::Point;
using platform::Rect;

// Takes the loudest channel of each frame and keeps the first and last frame above the floor. An
// empty wave, or one without a rate, gives all zeros; a silent one keeps its length but has onset
// and end at zero.
SpeechTiming measureSpeech(const platform::audio::Wave& wave) {
    SpeechTiming t;
    const std::size_t frames = wave.frames();
    if (frames == 0 || wave.sampleRate <= 0) return t;
    t.length = static_cast<double>(frames) / wave.sampleRate;
    // The voice is where the level first and last exceeds a quiet floor.
    constexpr float kFloor = 0.02f;
    // Starting past the last frame marks "nothing heard"; the test after the loop relies on it.
    std::size_t first = frames, last = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        float level = 0;
        for (int c = 0; c < wave.channels; ++c)
            level = std::max(level, std::fabs(wave.samples[i * static_cast<std::size_t>(wave.channels) + c]));
        if (level > kFloor) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first == frames) return t;
    t.onset = static_cast<double>(first) / wave.sampleRate;
    // The end lies after the last loud frame, not at its start: a single loud frame 100 at 1000 Hz
    // gives onset 0.1 and end 0.101.
    t.end = static_cast<double>(last + 1) / wave.sampleRate;
    return t;
}

namespace {

Point centre(Rect r) { return {r.left + r.width / 2, r.top + r.height / 2}; }

// Collects events while keeping its scratch scene in step with them. Each planning method takes a
// start time and returns the time at which its action has ended, so the actions of a sentence
// chain by passing that time on.
class Planner {
public:
    Planner(const WindowLayout& layout, const Pictures& pictures, const Pacing& pacing,
            const std::map<std::string, Rect>& spots)
        : layout_(layout), scratch_(layout, pictures), pacing_(pacing), spots_(spots) {}

    std::vector<Event> events;

    // The change runs here once and again in renderFrames, so it must hold what it needs by value
    // and set absolute states rather than refer to the planner. Call this in the order in which
    // the changes should happen, also when their times are equal.
    void at(double t, std::function<void(Scene&)> change) {
        change(scratch_);  // the scratch scene follows, so later targets see the state they will meet
        events.push_back({t, std::move(change)});
    }

    // The parts of the picture the current sentence's actions touch or it names.
    std::vector<Rect> regions;

    // Runs `action` from `t`; returns when it has ended.
    double run(const Action& a, double t) {
        // This must come before the action is planned, since planning changes the scratch scene:
        // after an enter, for example, the active cell is already the one below.
        noteRegions(a);
        switch (a.kind) {
            case Action::Kind::point: return glide(t, target(a.target));
            case Action::Kind::click: return click(a.target, t);
            case Action::Kind::select: return select(a.target, t);
            case Action::Kind::type: return type(a.target, t);
            case Action::Kind::enter:
                at(t, [](Scene& s) { s.confirmEntry(); });
                return t + 0.35;
            case Action::Kind::sum: {
                // Besides the glide this takes 0.75 s: the button stays down for 0.15 s, and the
                // proposed formula is then left in view for 0.6 s before the next action.
                t = glide(t, target("button:sum"));
                at(t, [](Scene& s) { s.pressButton("sum"); });
                t += 0.15;
                at(t, [](Scene& s) {
                    s.releaseButton();
                    s.proposeSum();
                });
                return t + 0.6;
            }
            case Action::Kind::menu: return menu(a.target, a.item, t);
            case Action::Kind::wait: return t + a.seconds;
            case Action::Kind::names: return t;
            case Action::Kind::show:
                at(t, [name = a.target](Scene& s) { s.showOverlay(name); });
                return t;
            case Action::Kind::hide:
                at(t, [name = a.target](Scene& s) { s.hideOverlay(name); });
                return t;
            case Action::Kind::busy:
                // Both changes reach the scratch scene at once, so it is not busy for what is
                // planned next. In the replay the hourglass lasts `seconds`, and the following
                // action starts when it goes.
                at(t, [](Scene& s) { s.setBusy(true); });
                at(t + a.seconds, [](Scene& s) { s.setBusy(false); });
                return t + a.seconds;
            // Only the target "table" opens the window with its table filled in; any other target
            // opens the empty one.
            case Action::Kind::open: return open(a.target == "table", t);
        }
        return t;
    }

    void reset(bool window) {
        if (window) scratch_.showWindow(true);
    }
    Scene& scratch() { return scratch_; }

private:
    // Where `a` acts, as the scene stands before it.
    void noteRegions(const Action& a) {
        // Reads the scratch scene when called. The 6 extra pixels are the 3 that drawCells leaves
        // before the text and as many after it.
        const auto activeCell = [this] {
            const CellRef c = scratch_.sheet().active;
            Rect r = layout_.cellRect(c);
            // What is typed into a cell runs on over the cells to its right.
            if (const std::string* typed = scratch_.entry()) r.width = std::max(r.width, textWidth(*typed) + 6);
            return r;
        };
        switch (a.kind) {
            case Action::Kind::point:
            case Action::Kind::click:
            case Action::Kind::names: regions.push_back(targetRect(a.target)); break;
            case Action::Kind::select: {
                const std::size_t colon = a.target.find(':');
                // Without a colon the whole target is parsed as the first cell and `to` stays
                // empty. Nothing is noted then, and select() throws for the same target.
                const auto from = parseCell(a.target.substr(0, colon));
                const auto to = colon == std::string::npos ? std::nullopt : parseCell(a.target.substr(colon + 1));
                if (from && to) regions.push_back(layout_.cellRect(*from).united(layout_.cellRect(*to)));
                break;
            }
            case Action::Kind::type: {
                // The cell is widened for the whole text at once, although it is typed letter by
                // letter, because the caption must leave the finished entry in view.
                Rect cell = layout_.cellRect(scratch_.sheet().active);
                cell.width = std::max(cell.width, textWidth(a.target) + 6);
                regions.push_back(cell);
                regions.push_back(layout_.formulaBox);
                break;
            }
            case Action::Kind::enter: {
                regions.push_back(activeCell());
                const CellRef c = scratch_.sheet().active;
                // Confirming moves the active cell one row down, so the cell where the selection
                // lands counts as touched too.
                regions.push_back(layout_.cellRect({c.column, c.row + 1}));
                break;
            }
            case Action::Kind::sum: {
                regions.push_back(targetRect("button:sum"));
                const CellRef c = scratch_.sheet().active;
                Rect column = layout_.cellRect(c);
                // Walks up over filled cells until a gap or row 1: from B6 with B3 to B5 filled it
                // takes rows 5, 4 and 3. Text counts as filled here while proposeSum stops at it,
                // so the region can reach higher than the range proposed, for instance over a
                // heading.
                for (int row = c.row - 1; row >= 1 && scratch_.sheet().cells.contains({c.column, row}); --row)
                    column = column.united(layout_.cellRect({c.column, row}));
                regions.push_back(column);
                regions.push_back(layout_.formulaBox);
                break;
            }
            case Action::Kind::menu: {
                const Menu* m = layout_.menu(a.target);
                if (!m) break;  // run() says what is wrong
                Rect r = m->place;
                // itemRect needs an open menu, but the scratch scene must not have one before
                // menu() opens it, so a copy is opened instead.
                Scene probe(scratch_);
                probe.openMenu(a.target);
                for (int i = 0; i < static_cast<int>(m->items.size()); ++i) r = r.united(probe.itemRect(i));
                regions.push_back(r);
                break;
            }
            case Action::Kind::wait:
            case Action::Kind::show:
            case Action::Kind::hide:
            case Action::Kind::busy:
            case Action::Kind::open: break;
        }
    }

    // Typed text is drawn in the sheet's 12-pixel sans-serif face.
    static int textWidth(const std::string& utf8) {
        return utf8.empty() ? 0 : platform::measureText(utf8, {"Arial", 12, false, false}).width;
    }

    // The rectangle of a target: a cell, a heading, a box, a tab, a button, a
    // menu's name, the status bar, every tab, or a rectangle "L T W H".
    Rect targetRect(const std::string& name) {
        const auto words = splitWords(name);
        // Four words are read as a rectangle before any other form is tried.
        if (words.size() == 4)
            return {toInt(words[0], "a left"), toInt(words[1], "a top"), toInt(words[2], "a width"),
                    toInt(words[3], "a height")};
        if (const auto cell = parseCell(name)) return layout_.cellRect(*cell);
        const std::size_t colon = name.find(':');
        // "col:B" splits into "col" and "B". Without a colon the whole name is the kind and `what`
        // is empty.
        const std::string kind = name.substr(0, colon);
        const std::string what = colon == std::string::npos ? "" : name.substr(colon + 1);
        if (kind == "spot") {
            const auto it = spots_.find(what);
            if (it == spots_.end()) throw std::runtime_error("no spot '" + what + "'");
            return it->second;
        }
        if (kind == "status") return layout_.statusBar;
        if (kind == "tabs") {
            Rect r;
            for (const Tab& tab : layout_.tabs) r = r.united(tab.place);
            return r;
        }
        if (kind == "namebox") return layout_.nameBox;
        if (kind == "formula") return layout_.formulaBox;
        // With five columns the letters A to E pass. Any other letter matches none of the later
        // kinds either and ends in the "unknown target" error.
        if (kind == "col" && what.size() == 1 && what[0] >= 'A' && what[0] < 'A' + static_cast<int>(layout_.columnWidths.size()))
            return layout_.columnHeading(what[0] - 'A');
        if (kind == "row" && !what.empty()) return layout_.rowHeading(std::stoi(what));
        if (kind == "tab") {
            // Tabs are counted from 1 in a target, and a missing number becomes 0, which the next
            // line refuses.
            const int n = what.empty() ? 0 : std::stoi(what);
            if (n < 1 || n > static_cast<int>(layout_.tabs.size())) throw std::runtime_error("no sheet tab '" + what + "'");
            return layout_.tabs[static_cast<std::size_t>(n - 1)].place;
        }
        if (kind == "button") {
            const auto it = layout_.buttons.find(what);
            if (it == layout_.buttons.end()) throw std::runtime_error("no button '" + what + "'");
            return it->second;
        }
        if (kind == "menu") {
            const Menu* m = layout_.menu(what);
            if (!m) throw std::runtime_error("no menu '" + what + "'");
            return m->place;
        }
        throw std::runtime_error("unknown target '" + name + "'");
    }

    // Gives the point the pointer goes to. The names are those of targetRect, so a new kind of
    // target has to be added in both places. "status" and "tabs" have a rectangle but no point: a
    // sentence may name them, but moving the pointer to them throws.
    Point target(const std::string& name) {
        if (name.rfind("spot:", 0) == 0 || splitWords(name).size() == 4) return centre(targetRect(name));
        if (const auto cell = parseCell(name)) return cellPoint(*cell);
        const std::size_t colon = name.find(':');
        const std::string kind = name.substr(0, colon);
        const std::string what = colon == std::string::npos ? "" : name.substr(colon + 1);
        if (kind == "namebox") return centre(layout_.nameBox);
        // The pointer goes near the left end of the box, where drawFormulaBar puts the text,
        // rather than to its centre.
        if (kind == "formula") return {layout_.formulaBox.left + 60, centre(layout_.formulaBox).y};
        if (kind == "col" && what.size() == 1 && what[0] >= 'A' && what[0] < 'A' + static_cast<int>(layout_.columnWidths.size()))
            return centre(layout_.columnHeading(what[0] - 'A'));
        if (kind == "row" && !what.empty()) return centre(layout_.rowHeading(std::stoi(what)));
        if (kind == "tab") {
            const int n = what.empty() ? 0 : std::stoi(what);
            if (n < 1 || n > static_cast<int>(layout_.tabs.size())) throw std::runtime_error("no sheet tab '" + what + "'");
            return centre(layout_.tabs[static_cast<std::size_t>(n - 1)].place);
        }
        if (kind == "button") {
            const auto it = layout_.buttons.find(what);
            if (it == layout_.buttons.end()) throw std::runtime_error("no button '" + what + "'");
            return centre(it->second);
        }
        if (kind == "menu") {
            const Menu* m = layout_.menu(what);
            if (!m) throw std::runtime_error("no menu '" + what + "'");
            return centre(m->place);
        }
        throw std::runtime_error("unknown target '" + name + "'");
    }

    Point cellPoint(CellRef c) const {
        const Rect r = layout_.cellRect(c);
        // The pointer stays at most 24 pixels in from the left edge: a cell 100 pixels wide is met
        // at 24, one 30 wide at 15.
        return {r.left + std::min(r.width / 2, 24), r.top + r.height / 2};
    }

    // The pointer's move from where it is to `to`, eased in and out, a step each frame.
    double glide(double t, Point to) {
        const Point from = scratch_.pointer();
        const double distance = std::hypot(to.x - from.x, to.y - from.y);
        // A pointer that is already there makes no events and takes no time; click() compares the
        // times to tell this case.
        if (distance < 1) return t;
        // The time grows with the way: 450 pixels take 0.8 s. Very short moves are held at 0.35 s,
        // and those of 720 pixels or more at 1.1 s.
        const double duration = std::clamp(0.3 + distance / 900.0, 0.35, 1.1);
        // Each frame shows where the pointer is a frame later, so that the
        // first frame of the glide already shows it on its way.
        const double step = 1.0 / pacing_.fps;
        for (double u = step; u < duration + step / 2; u += step) {
            const double k = std::min(1.0, u / duration);
            // This curve starts and ends with no speed: a quarter of the time covers about 0.16 of
            // the way, and half of the time covers half.
            const double e = k * k * (3 - 2 * k);
            const Point p{static_cast<int>(std::lround(from.x + (to.x - from.x) * e)),
                          static_cast<int>(std::lround(from.y + (to.y - from.y) * e))};
            // `p` is an absolute position, which is why select() and menu() can apply the same
            // moves to the scratch scene a second time.
            at(t + std::min(u, duration) - step, [p](Scene& s) { s.movePointer(p); });
        }
        return t + duration;
    }

    // Glides to the target and then does what a click there does in the scene. Targets other than
    // a cell, a tab or a button only get the pointer's move and the time.
    double click(const std::string& name, double t) {
        const double start = t;
        t = glide(t, target(name));
        if (t > start) t += 0.12;  // the press, once the pointer has come to rest
        if (const auto cell = parseCell(name)) {
            // If an entry is still being typed, selectCell confirms it first, so a click on
            // another cell also ends typing.
            at(t, [c = *cell](Scene& s) { s.selectCell(c); });
        } else if (name.rfind("tab:", 0) == 0) {
            // The target counts from 1 and the scene from 0, so "tab:2" becomes 1. target() has
            // already thrown for a number out of range.
            const int n = std::stoi(name.substr(4)) - 1;
            at(t, [n](Scene& s) { s.switchTab(n); });
        } else if (name.rfind("button:", 0) == 0) {
            const std::string kind = name.substr(7);
            // After a glide, the 0.12 s added above puts the press 0.02 s after the pointer
            // arrives, and the button stays down for 0.15 s.
            at(t - 0.1, [kind](Scene& s) { s.pressButton(kind); });
            at(t + 0.05, [](Scene& s) { s.releaseButton(); });
            // Only "bold" changes the sheet. It shares its time with the release and follows it,
            // as layOut's sort keeps the planned order. Other buttons are merely seen pressed; the
            // sum has an action of its own.
            if (kind == "bold") at(t + 0.05, [](Scene& s) { s.toggleBold(); });
        }
        return t + 0.25;
    }

    double select(const std::string& range, double t) {
        const std::size_t colon = range.find(':');
        const auto from = parseCell(range.substr(0, colon));
        const auto to = colon == std::string::npos ? std::nullopt : parseCell(range.substr(colon + 1));
        if (!from || !to) throw std::runtime_error("select: '" + range + "' is no range of cells");
        t = glide(t, cellPoint(*from));
        t += 0.12;
        at(t, [c = *from](Scene& s) { s.selectCell(c); });
        // Dragging: the range grows with the cell under the pointer.
        const std::size_t before = events.size();
        const double end = glide(t, cellPoint(*to));
        std::vector<Event> moves(events.begin() + static_cast<std::ptrdiff_t>(before), events.end());
        events.resize(before);
        for (const Event& e : moves) {
            at(e.at, e.apply);
            // When the pointer is off the cells, the range falls back to the first cell alone.
            const CellRef under = cellUnder(scratch_.pointer()).value_or(*from);
            at(e.at, [f = *from, under](Scene& s) { s.selectRange(f, under); });
        }
        // The last range comes from the target itself, so it is exact whatever cell the last step
        // of the glide was over.
        at(end, [f = *from, g = *to](Scene& s) { s.selectRange(f, g); });
        return end + 0.3;
    }

    // Finds the cell at a point, or nothing over the headings and beyond the last column. The
    // column edges are summed because widths differ: with columnsLeft 40 and widths 60 and 80, x
    // 110 passes the first edge at 100 and lies before the second at 180, so it is column 1.
    // Columns count from 0 and rows from 1: 20 pixels below sheetTop, with rows 17 high, is row 2.
    std::optional<CellRef> cellUnder(Point p) const {
        if (p.y < layout_.sheetTop || p.y >= layout_.sheetBottom || p.x < layout_.columnsLeft) return std::nullopt;
        int left = layout_.columnsLeft;
        for (int c = 0; c < static_cast<int>(layout_.columnWidths.size()); ++c) {
            left += layout_.columnWidths[static_cast<std::size_t>(c)];
            if (p.x < left) return CellRef{c, (p.y - layout_.sheetTop) / layout_.rowHeight + 1};
        }
        return std::nullopt;
    }

    double type(const std::string& text, double t) {
        // One letter (a UTF-8 character) at a time, at a steady typist's pace.
        constexpr double kLetter = 0.11;
        std::size_t i = 0;
        while (i < text.size()) {
            // The loop below moves `next` past the UTF-8 continuation bytes (binary 10xxxxxx), so
            // a prefix never ends inside a letter: a two-byte "ź" appears in a single step.
            std::size_t next = i + 1;
            while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
            // Each event carries the whole text so far, because setEntry replaces the entry. If
            // two letters fall into one frame, the later event alone gives the right text.
            at(t, [prefix = text.substr(0, next)](Scene& s) { s.setEntry(prefix); });
            t += kLetter;
            i = next;
        }
        // Five letters take 0.55 s of typing and this rest of 0.2 s, 0.75 s in all.
        return t + 0.2;
    }

    double menu(const std::string& name, const std::string& item, double t) {
        t = glide(t, target("menu:" + name));
        t += 0.12;
        at(t, [name](Scene& s) { s.openMenu(name); });
        // Read only after at() has opened the menu on the scratch scene; openMenu has thrown by
        // then for an unknown menu or one without items.
        const Menu* m = scratch_.openedMenu();
        int index = -1;
        for (std::size_t i = 0; i < m->items.size(); ++i)
            if (m->items[i] == item) index = static_cast<int>(i);
        if (index < 0) throw std::runtime_error("the menu " + name + " has no item '" + item + "'");
        t += 0.25;
        // Down the menu: each item lights up while the pointer is over it.
        const Rect r = scratch_.itemRect(index);
        // The moves are replayed one by one as in select(), here to find the item under the
        // pointer at each step.
        const std::size_t before = events.size();
        const double end = glide(t, {r.left + 40, r.top + r.height / 2});
        std::vector<Event> moves(events.begin() + static_cast<std::ptrdiff_t>(before), events.end());
        events.resize(before);
        for (const Event& e : moves) {
            at(e.at, e.apply);
            // -1 lights nothing. It remains while the pointer is still above the items or crosses
            // a separator.
            int lit = -1;
            for (int i = 0; i < static_cast<int>(m->items.size()); ++i)
                if (m->items[static_cast<std::size_t>(i)] != "-" && scratch_.itemRect(i).contains(scratch_.pointer()))
                    lit = i;
            at(e.at, [lit](Scene& s) { s.lightItem(lit); });
        }
        // The wanted item is lit by its index, wherever the last step left the pointer, and stays
        // so for 1.2 s. Then the menu closes; choosing an item has no effect on the sheet here,
        // and a timeline shows the result with actions of its own.
        at(end, [index](Scene& s) { s.lightItem(index); });
        t = end + 1.2;
        at(t, [](Scene& s) { s.closeMenu(); });
        return t + 0.3;
    }

    // A window opening: its outline grows from around the pointer to the whole
    // picture, a step a frame, and the window is there.
    double open(bool table, double t) {
        const Point from = scratch_.pointer();
        // The outline starts 40 by 16 pixels, centred on the pointer.
        const Rect start{from.x - 20, from.y - 8, 40, 16};
        const Rect whole{0, 0, 640, 480};
        constexpr int kSteps = 6;
        const double step = 1.0 / pacing_.fps;
        // Counting from 1 makes the first outline already a grown one, and the sixth is the whole
        // picture. With the pointer at x 300, the left edge goes from 280 through 233, 187, 140,
        // 93 and 47 to 0.
        for (int i = 1; i <= kSteps; ++i) {
            const double k = static_cast<double>(i) / kSteps;
            const auto mix = [k](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * k)); };
            const Rect r{mix(start.left, whole.left), mix(start.top, whole.top), mix(start.width, whole.width),
                         mix(start.height, whole.height)};
            at(t + (i - 1) * step, [r](Scene& s) { s.setZoom(r); });
        }
        t += kSteps * step;
        // One event removes the outline and shows the window, so no frame can fall between the
        // two.
        at(t, [table](Scene& s) {
            s.setZoom(std::nullopt);
            s.showWindow(table);
        });
        return t + 0.3;
    }

    // The layout, the pacing and the spots are held by reference and must outlive the planner; the
    // scratch scene is its own.
    const WindowLayout& layout_;
    Scene scratch_;
    const Pacing& pacing_;
    const std::map<std::string, Rect>& spots_;
};

}  // namespace

// Places the sentences one after another and plans their actions. The n-th `say` step takes the
// n-th entry of `speech`, which is why the counts are compared before anything is indexed. Slides
// and windows take no time themselves; only holds and sentences move `t` on.
Recording layOut(const Timeline& timeline, const std::vector<SpeechTiming>& speech, const WindowLayout& layout,
                 const Pictures& pictures, const Pacing& pacing) {
    if (speech.size() != timeline.sentences().size())
        throw std::runtime_error("the timeline has " + std::to_string(timeline.sentences().size()) +
                                 " sentences, but " + std::to_string(speech.size()) + " recordings were given");
    Recording rec;
    Planner plan(layout, pictures, pacing, timeline.spots);
    double t = 0;          // where the next sentence may start
    bool spoken = false;   // whether a sentence came yet
    std::size_t n = 0;
    for (const Step& step : timeline.steps) {
        switch (step.kind) {
            case Step::Kind::slide:
                plan.at(t, [name = step.text](Scene& s) { s.showSlide(name); });
                break;
            case Step::Kind::window:
                plan.at(t, [table = step.text == "table"](Scene& s) { s.showWindow(table); });
                break;
            case Step::Kind::hold: t += step.seconds; break;
            case Step::Kind::say: {
                const SpeechTiming& s = speech[n];
                // The lead is measured to the first word heard, not to the start of the recording:
                // with lead 0.5 and onset 0.2 the recording starts at 0.3. Holds before the first
                // sentence can make it later, never earlier.
                if (!spoken) t = std::max(t, pacing.lead - s.onset);
                spoken = true;
                const double placed = std::max(0.0, t);
                const double first = placed + s.onset;
                // Actions begin with the first word, so silence at the head of a recording does
                // not let them run ahead of the voice.
                double actions = first;
                // A `names` action only marks a region and takes no time, so a sentence with
                // nothing else counts as having no actions.
                const bool acts = std::any_of(step.actions.begin(), step.actions.end(),
                                              [](const Action& a) { return a.kind != Action::Kind::names; });
                // run() appends to this list, so without clearing it a caption would also avoid
                // what earlier sentences touched.
                plan.regions.clear();
                for (const Action& a : step.actions) {
                    // Asked of the scratch scene before each action, so an `open` earlier in the
                    // same sentence already satisfies it.
                    if (a.needsWindow() && !plan.scratch().windowShown())
                        throw std::runtime_error("the actions of \"" + step.text + "\" need the window, not a slide");
                    actions = plan.run(a, actions);
                }
                rec.regions.push_back(plan.regions);
                rec.placements.push_back(placed);
                rec.firstWords.push_back(first);
                rec.actionsStart.push_back(acts ? first : -1.0);
                rec.actionsEnd.push_back(actions);
                const double voiceEnd = placed + std::max(s.end, s.onset);
                rec.cues.push_back({first, voiceEnd, step.text});
                // The next sentence's first word waits for the pause and for the actions, and its
                // onset is subtracted to get where its recording starts. With the voice ending at
                // 5.0, pause 0.45 and next onset 0.2, the recording is placed at 5.25 and heard at
                // 5.45. If the actions run until 7.0, it is placed at 7.05 and heard at 7.25.
                t = std::max(voiceEnd + pacing.pause, actions + 0.25) - (n + 1 < speech.size() ? speech[n + 1].onset : 0.0);
                // A long silence at the head of the next recording could pull it back over this
                // voice: with an onset of 0.6 the line above gives 4.85, and this one makes it
                // 5.1.
                t = std::max(t, voiceEnd + 0.1);
                ++n;
                break;
            }
        }
    }
    // The end is set by whatever lasts longest: a recording with its trailing silence, an action
    // or a caption.
    double last = 0;
    for (std::size_t i = 0; i < rec.placements.size(); ++i)
        last = std::max({last, rec.placements[i] + speech[i].length, rec.actionsEnd[i]});
    for (const Cue& c : rec.cues) last = std::max(last, c.end);
    // Rounded up to a whole frame: 10.02 plus a tail of 1.4 at 15 fps is 171.3 frames, so the
    // length is 172 frames, about 11.467 s.
    rec.length = std::ceil((last + pacing.tail) * pacing.fps) / pacing.fps;
    // A caption stays a little after its voice, until the next one begins.
    for (std::size_t i = 0; i < rec.cues.size(); ++i) {
        // A voice ending at 5.0 would keep its caption until 5.5, but a next cue at 5.45 cuts it
        // there, so captions do not overlap. The last one is bounded by the end of the recording.
        const double limit = i + 1 < rec.cues.size() ? rec.cues[i + 1].start : rec.length;
        rec.cues[i].end = std::min(rec.cues[i].end + 0.5, limit);
    }
    // Cues and regions hold one entry for each sentence in the same order. This call comes after
    // the loop above, when the cues' times are final.
    placeCaptions(rec.cues, rec.regions, timeline.captionArea);
    rec.events = std::move(plan.events);
    // The sort has to be stable, since several changes share one time, such as a step of the
    // pointer and the range it selects. Swapping them would change what the scene shows.
    std::stable_sort(rec.events.begin(), rec.events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    return rec;
}

// Replays the events on a new scene and draws every frame in full. Pass the `fps` the recording
// was paced with, so that each step of a glide gets its own frame. `sink` receives the same image
// each time and must copy it if it keeps it.
void renderFrames(const Recording& recording, const WindowLayout& layout, const Pictures& pictures, double fps,
                  const std::function<void(const platform::Image&)>& sink) {
    Scene scene(layout, pictures);
    platform::Image frame(640, 480);
    const long frames = std::lround(recording.length * fps);
    // `next` only moves forward: every event is applied once, and the loop stops at the first one
    // still to come, so the events must be in time order.
    std::size_t next = 0;
    for (long f = 0; f < frames; ++f) {
        // The small allowance lets an event planned for exactly this frame count, though its time
        // was summed in another way and may differ in the last digits.
        const double t = static_cast<double>(f) / fps + 1e-6;
        while (next < recording.events.size() && recording.events[next].at <= t) recording.events[next++].apply(scene);
        scene.draw(frame);
        sink(frame);
    }
}

}  // namespace recorder
