/*
 * Keeps the state of a slide or a spreadsheet window and paints it. The changing methods only
 * update that state; draw() builds the whole picture anew from a ready base picture and the state,
 * so a frame does not depend on the one before. showSlide and showWindow switch between the two
 * modes, and one of them must come before the first draw(). Typed text waits in entry_ until
 * confirmEntry has evaluate() turn it into a cell of the current tab's sheet.
 */
#include "tools/demo-media/recorder/scene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <stdexcept>
#include <tuple>

#include "platform/text/font_renderer.h"

namespace recorder {

using platform::Image;
using platform::Pixel;
using platform::Point;
using platform::Rect;
namespace colors = platform::colors;

namespace {

constexpr Pixel kFace = colors::buttonFace;
constexpr Pixel kShadow = colors::buttonShadow;
constexpr Pixel kLight = colors::white;
constexpr Pixel kDark = colors::black;
constexpr Pixel kNavy = colors::highlight;
constexpr int kInterface = 11;  // the interface's text size
constexpr int kItemHeight = 17;
constexpr int kSeparatorHeight = 8;

// Rendered texts, kept: the same few texts come back on every frame.
const Image& textImage(const std::string& utf8, int size, bool bold, Pixel color) {
    // The cache is shared by all scenes and keeps what it holds until the program ends. Adding to
    // a std::map does not move its entries, so references returned earlier stay valid. Nothing
    // guards it, so drawing belongs on one thread at a time.
    static std::map<std::tuple<std::string, int, bool, Pixel>, Image> cache;
    const auto key = std::make_tuple(utf8, size, bold, color);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, platform::renderText(utf8, {"Arial", size, bold, false}, color)).first;
    return it->second;
}

// The ascent of the sans-serif face: how far above its baseline a line's top lies.
int ascent(int size) { return static_cast<int>(std::lround(size * 0.905)); }

enum class Align { left, center, right };

// Draws a line of text with its baseline at `baseline`, anchored at `x` as `align` says.
void drawText(Image& frame, int x, int baseline, const std::string& utf8, int size, bool bold, Pixel color,
              Align align = Align::left, Rect clip = {0, 0, 1 << 20, 1 << 20}) {
    if (utf8.empty()) return;
    const Image& text = textImage(utf8, size, bold, color);
    int left = x;
    if (align == Align::center) left = x - text.width() / 2;
    if (align == Align::right) left = x - text.width();
    // Images are placed by their top, so the baseline is raised by the ascent: 10 pixels at size
    // 11, 11 at size 12.
    frame.draw(text, {left, baseline - ascent(size)}, clip);
}

int textWidth(const std::string& utf8, int size, bool bold) {
    return utf8.empty() ? 0 : platform::measureText(utf8, {"Arial", size, bold, false}).width;
}

// Draws a box lit from the upper left. The face has to be filled first; the white lines stop one
// pixel short so that the corners belong to the dark edge.
void raised(Image& f, Rect r) {
    f.fill(r, kFace);
    f.fill({r.left, r.top, r.width - 1, 1}, kLight);
    f.fill({r.left, r.top, 1, r.height - 1}, kLight);
    f.fill({r.left, r.bottom() - 1, r.width, 1}, kDark);
    f.fill({r.right() - 1, r.top, 1, r.height}, kDark);
    f.fill({r.left + 1, r.bottom() - 2, r.width - 2, 1}, kShadow);
    f.fill({r.right() - 2, r.top + 1, 1, r.height - 2}, kShadow);
}

// A thin sunken edge around `r`, leaving its inside as it is.
void sunkenEdge(Image& f, Rect r) {
    f.fill({r.left, r.top, r.width, 1}, kShadow);
    f.fill({r.left, r.top, 1, r.height}, kShadow);
    f.fill({r.left, r.bottom() - 1, r.width, 1}, kLight);
    f.fill({r.right() - 1, r.top, 1, r.height}, kLight);
}

void invert(Image& f, Rect r) {
    // Cutting the rectangle to the frame comes first, because the row spans below are taken
    // without a check of their own. The colour bits are flipped and the alpha is set to full, so
    // inverting an opaque pixel twice brings it back.
    r = r.intersected(f.bounds());
    for (int y = r.top; y < r.bottom(); ++y)
        for (Pixel& p : f.row(y).subspan(static_cast<std::size_t>(r.left), static_cast<std::size_t>(r.width)))
            p = 0xFF000000u | (~p & 0x00FFFFFFu);
}

// The standard arrow pointer: '#' its black edge, '.' its white inside.
constexpr const char* kArrow[] = {
    "#",           "##",          "#.#",         "#..#",        "#...#",       "#....#",      "#.....#",
    "#......#",    "#.......#",   "#........#",  "#.....#####", "#..#..#",     "#.# #..#",    "##  #..#",
    "#    #..#",   "     #..#",   "      #..#",  "      #..#",  "       ##",
};

// The hourglass pointer: '#' black, '.' white, 'o' the sand.
constexpr const char* kHourglass[] = {
    "#############", "#...........#", " #.........# ", " #.........# ", " #.ooooooo.# ", " #..ooooo..# ",
    "  #..ooo..#  ", "   #..o..#   ", "    #...#    ", "    #.o.#    ", "    #...#    ", "   #.....#   ",
    "  #...o...#  ", " #....o....# ", " #...ooo...# ", " #..ooooo..# ", " #.ooooooo.# ", "#...........#",
    "#############",
};

// Finds the unbroken run of numbers directly above a cell: for B6 with numbers in B3 to B5 it
// gives B3 and B5. Text, an empty cell or the top of the sheet ends the run.
std::optional<std::pair<CellRef, CellRef>> rangeAbove(const Sheet& sheet, CellRef below,
                                                      const std::function<std::optional<double>(CellRef)>& number) {
    CellRef top = below;
    while (top.row > 1 && number({below.column, top.row - 1})) --top.row;
    // `top` never moved, so the cell right above holds no number and there is nothing to add up.
    if (top.row == below.row) return std::nullopt;
    (void)sheet;
    return std::make_pair(top, CellRef{below.column, below.row - 1});
}

}  // namespace

// Reads a number as it is written in a cell. Spaces are dropped and a comma counts as the decimal
// point, so "1 234,50" becomes "1234.50" and then 1234.5. Any other character makes the entry
// text, and the result is empty.
std::optional<double> parseNumber(std::string_view text) {
    std::string digits;
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
        } else if (c == ',' || c == '.') {
            digits += '.';
        } else if (c == ' ') {
            continue;
        } else if (c == '-' && digits.empty()) {
            // A minus counts only before everything else; "5-3" is text.
            digits += c;
        } else if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            ++i;  // a no-break space between the thousands
        } else {
            return std::nullopt;
        }
    }
    // Without a digit, as in "-" or ",", there is no number.
    if (!any) return std::nullopt;
    try {
        std::size_t used = 0;
        const double v = std::stod(digits, &used);
        // std::stod stops where the number ends: for "1.2.3" it uses three of the five characters,
        // so the entry is text and not 1.2.
        if (used != digits.size()) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        // std::stod throws for a value beyond the range of double, and such an entry is taken as
        // text too.
        return std::nullopt;
    }
}

std::string formatMoney(double value) {
    const long long grosz = std::llround(std::fabs(value) * 100.0);
    const std::string digits = std::to_string(grosz / 100);
    const auto cents = static_cast<int>(grosz % 100);
    // Built by appending only: GCC 12 warns falsely (-Wrestrict) about inserting into a string.
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where a multiple of three digits remains: in "1234567" that is before
        // the 2 and the 5, giving "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    out += ',';
    // The two digits are written one at a time, so that 5 hundredths come out as "05".
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
    return out;
}

Scene::Scene(const WindowLayout& layout, const Pictures& pictures) : layout_(layout), pictures_(pictures) {}

void Scene::showSlide(const std::string& name) {
    const auto it = pictures_.slides.find(name);
    if (it == pictures_.slides.end()) throw std::runtime_error("no picture for the slide '" + name + "'");
    // This points into pictures_, so that map's entry must stay in place while the slide is shown.
    slide_ = &it->second;
    slideName_ = name;
    window_ = false;
    // Overlays belong to the slide they were laid on, and the pointer is hidden again when a new
    // slide begins.
    overlays_.clear();
    slidePointer_ = false;
}

void Scene::showOverlay(const std::string& name) {
    const auto it = pictures_.slides.find(name);
    if (it == pictures_.slides.end()) throw std::runtime_error("no picture '" + name + "' to show");
    // Taking it out first means a picture is never listed twice, and showing one again brings it
    // to the front, as draw() paints the list in order.
    hideOverlay(name);
    overlays_.emplace_back(name, &it->second);
}

std::vector<std::string> Scene::overlayNames() const {
    std::vector<std::string> names;
    for (const auto& o : overlays_) names.push_back(o.first);
    return names;
}

void Scene::hideOverlay(const std::string& name) {
    std::erase_if(overlays_, [&](const auto& o) { return name == "all" || o.first == name; });
}

// Starts the window afresh: every sheet is emptied, so calling this while the window is shown
// loses what was typed. The pointer, the outline and the busy state are left alone.
void Scene::showWindow(bool withTable) {
    window_ = true;
    overlays_.clear();
    table_ = withTable;
    for (Sheet& s : sheets_) s = Sheet{};
    // The table goes to the first sheet only. Its cells are stored with `redrawn` false because
    // the windowTable picture already shows them; they are kept so that sums and the formula bar
    // can read them.
    if (withTable)
        for (const auto& [cell, t] : layout_.table)
            sheets_[0].cells[cell] = {t.text, t.text, t.right, t.center, t.bold, t.size, false};
    tab_ = 0;
    // An entry still being typed is dropped here, not confirmed.
    editing_ = false;
    menu_ = nullptr;
    marquee_.reset();
    pressed_.reset();
}

void Scene::selectCell(CellRef cell) {
    // The entry belongs to the cell that is active now, so it has to be stored before the active
    // cell changes.
    if (editing_) confirmEntry();
    sheets_[tab_].active = cell;
    sheets_[tab_].rangeEnd.reset();
    marquee_.reset();
}

// `from` stays the active cell and `to` becomes the far end, in whichever direction it lies.
// selectCell clears any older range, so a range of one cell ends up as no range at all.
void Scene::selectRange(CellRef from, CellRef to) {
    selectCell(from);
    if (!(from == to)) sheets_[tab_].rangeEnd = to;
}

void Scene::setEntry(std::string text) {
    // The cell itself does not change until confirmEntry; up to then only the drawing shows the
    // new text.
    editing_ = true;
    entry_ = std::move(text);
}

// Decides what a cell shows for what was typed: a sum, a number set to the right, or text as it
// stands. The sum is worked out once, from the current sheet as it is now, and stored as text;
// later changes to the cells it covers do not alter it.
CellContent Scene::evaluate(const std::string& entry) const {
    CellContent c;
    c.entry = entry;
    c.shown = entry;
    // "=SUMA(" and ")" make 7 characters, so empty brackets do not pass and "=SUMA()" is shown as
    // typed.
    if (entry.rfind("=SUMA(", 0) == 0 && entry.size() > 7 && entry.back() == ')') {
        // For "=SUMA(B3:B5)", 12 characters long, this takes 5 characters from position 6:
        // "B3:B5".
        const std::string range = entry.substr(6, entry.size() - 7);
        const std::size_t colon = range.find(':');
        const auto from = parseCell(range.substr(0, colon));
        // A single cell without a colon counts as a range of one.
        const auto to = colon == std::string::npos ? from : parseCell(range.substr(colon + 1));
        if (from && to) {
            double total = 0;
            // The corners may come in any order, so B5:B3 gives the same sum as B3:B5. Empty cells
            // and text add zero.
            for (int col = std::min(from->column, to->column); col <= std::max(from->column, to->column); ++col)
                for (int row = std::min(from->row, to->row); row <= std::max(from->row, to->row); ++row)
                    total += number({col, row}).value_or(0.0);
            c.shown = formatMoney(total);
            c.right = true;
            return c;
        }
        c.shown = "#NAZWA?";
        return c;
    }
    c.right = parseNumber(entry).has_value();
    return c;
}

std::optional<double> Scene::number(CellRef cell) const {
    const auto& cells = sheets_[tab_].cells;
    const auto it = cells.find(cell);
    if (it == cells.end()) return std::nullopt;
    // Reads what the cell shows, not what was typed, so a cell with a formula counts with its
    // result.
    return parseNumber(it->second.shown);
}

// Stores the entry in the active cell and moves down a row, as the Enter key does. Without an
// entry it does nothing, so it does not move either.
void Scene::confirmEntry() {
    if (!editing_) return;
    Sheet& s = sheets_[tab_];
    // The entry is evaluated before the cell is replaced, so number() still reads the old contents
    // of the active cell.
    CellContent c = evaluate(entry_);
    // A new entry takes over the old cell's bold; the other formatting comes from evaluate().
    if (const auto old = s.cells.find(s.active); old != s.cells.end()) c.bold = old->second.bold;
    s.cells[s.active] = std::move(c);
    editing_ = false;
    entry_.clear();
    marquee_.reset();
    s.rangeEnd.reset();
    // In the last row the active cell stays where it is.
    if (s.active.row < layout_.rows()) ++s.active.row;
}

// Only proposes: the formula becomes an entry being typed, with its range in a dashed frame, and
// confirmEntry has to store it. With numbers in B3 to B5 and B6 active, the entry is
// "=SUMA(B3:B5)".
void Scene::proposeSum() {
    const Sheet& s = sheets_[tab_];
    const auto range = rangeAbove(s, s.active, [this](CellRef c) { return number(c); });
    if (!range) {
        // With no number directly above, the brackets stay empty and no frame is drawn.
        setEntry("=SUMA()");
        return;
    }
    setEntry("=SUMA(" + cellName(range->first) + ":" + cellName(range->second) + ")");
    marquee_ = range;
}

void Scene::switchTab(int index) {
    if (index < 0 || index >= static_cast<int>(layout_.tabs.size()) || index >= 4)
        throw std::runtime_error("there is no sheet tab " + std::to_string(index + 1));
    // Confirmed before tab_ changes, so that the entry lands on the sheet where it was typed.
    if (editing_) confirmEntry();
    tab_ = index;
}

void Scene::toggleBold() {
    if (editing_) confirmEntry();
    Sheet& s = sheets_[tab_];
    const auto it = s.cells.find(s.active);
    // An empty cell has no entry in the map and is left without one, so there is nothing to make
    // bold.
    if (it == s.cells.end()) return;
    it->second.bold = !it->second.bold;
    // The base picture shows a table cell in its old weight, so from now on drawCells has to paint
    // it.
    it->second.redrawn = true;
}

void Scene::openMenu(const std::string& name) {
    menu_ = layout_.menu(name);
    if (!menu_ || menu_->items.empty()) throw std::runtime_error("the window has no menu '" + name + "' with items");
    // Nothing is lit until lightItem is called, even if an earlier menu was left with an item lit.
    lit_ = -1;
}

void Scene::lightItem(int item) { lit_ = item; }

void Scene::closeMenu() {
    menu_ = nullptr;
    lit_ = -1;
}

void Scene::pressButton(const std::string& kind) {
    const auto it = layout_.buttons.find(kind);
    if (it == layout_.buttons.end()) throw std::runtime_error("the window has no button '" + kind + "'");
    // Only the button's rectangle is kept; drawWindow draws a sunken edge around it until
    // releaseButton.
    pressed_ = it->second;
}

void Scene::releaseButton() { pressed_.reset(); }

// Gives an item's place in the open menu, or an empty rectangle when none is open. All items share
// the width of the widest text, and separators are lower than items, so the heights above are
// added up: under a name ending at y 40, the third item after one item and a separator starts at
// 43 + 17 + 8 = 68.
Rect Scene::itemRect(int item) const {
    if (!menu_) return {};
    int width = 0;
    for (const std::string& i : menu_->items) width = std::max(width, textWidth(i, kInterface, false));
    int y = menu_->place.bottom() + 3;
    for (int i = 0; i < item; ++i) y += menu_->items[static_cast<std::size_t>(i)] == "-" ? kSeparatorHeight : kItemHeight;
    const int h = menu_->items[static_cast<std::size_t>(item)] == "-" ? kSeparatorHeight : kItemHeight;
    return {menu_->place.left + 3, y, width + 44, h};
}

void Scene::draw(Image& frame) const {
    if (!window_) {
        // Reached when neither showSlide nor showWindow has run yet.
        if (!slide_) throw std::runtime_error("nothing to show: the timeline must begin with a slide or the window");
        frame.draw(*slide_, {0, 0}, frame.bounds(), false);
        for (const auto& [name, picture] : overlays_) frame.draw(*picture, {0, 0}, frame.bounds());
        drawZoom(frame);
        if (slidePointer_) drawPointer(frame);
        return;
    }
    drawWindow(frame);
    drawZoom(frame);
}

// The order of the calls is the stacking order: the selection lies over the cells, the menu over
// the sheet and its bars, and the pointer over them all.
void Scene::drawWindow(Image& frame) const {
    const Image& base = table_ ? pictures_.windowTable : pictures_.windowEmpty;
    frame.draw(base, {0, 0}, frame.bounds(), false);
    // The base picture may show the first sheet's table, so on any other tab the empty window's
    // sheet area is laid over it before that sheet's own cells are drawn.
    if (tab_ != 0) {
        const Rect sheet = layout_.sheetArea();
        frame.draw(pictures_.windowEmpty, {0, 0}, sheet, false);
    }
    drawCells(frame);
    drawSelection(frame);
    drawFormulaBar(frame);
    drawStatus(frame);
    // For the first tab the base picture's own tabs are left as they are.
    if (tab_ != 0) drawTabs(frame);
    if (pressed_) sunkenEdge(frame, *pressed_);
    drawMenu(frame);
    drawPointer(frame);
}

void Scene::drawCells(Image& frame) const {
    const Sheet& s = sheet();
    for (const auto& [cell, c] : s.cells) {
        // A cell that has not changed is already in the base picture, and painting it again would
        // only risk small differences.
        if (!c.redrawn) continue;
        const Rect r = layout_.cellRect(cell);
        // The last column and row of the cell's pixels are left untouched, so the grid lines there
        // remain.
        frame.fill({r.left, r.top, r.width - 1, r.height - 1}, colors::white);
        const int baseline = r.top + r.height - 5;
        if (c.right)
            drawText(frame, r.right() - 4, baseline, c.shown, c.size, c.bold, kDark, Align::right);
        else if (c.center)
            drawText(frame, r.left + r.width / 2, baseline, c.shown, c.size, c.bold, kDark, Align::center);
        else
            drawText(frame, r.left + 3, baseline, c.shown, c.size, c.bold, kDark);
    }
    if (editing_) {
        // The entry as it is typed, in the cell, with the text cursor after it.
        const Rect r = layout_.cellRect(s.active);
        frame.fill({r.left, r.top, r.width - 1, r.height - 1}, colors::white);
        // The text is not cut at the cell's edge: a long entry runs over the cells to its right,
        // which is what Planner allows for when it notes regions.
        drawText(frame, r.left + 3, r.top + r.height - 5, entry_, 12, false, kDark);
        const int caret = r.left + 3 + textWidth(entry_, 12, false);
        frame.fill({caret, r.top + 3, 1, r.height - 6}, kDark);
    }
}

void Scene::drawSelection(Image& frame) const {
    const Sheet& s = sheet();
    if (s.rangeEnd) {
        const CellRef a = s.active, b = *s.rangeEnd;
        for (int col = std::min(a.column, b.column); col <= std::max(a.column, b.column); ++col)
            for (int row = std::min(a.row, b.row); row <= std::max(a.row, b.row); ++row) {
                // The cell where the selection began is not inverted; it keeps its own colours
                // inside the thick frame.
                if (CellRef{col, row} == a) continue;
                const Rect r = layout_.cellRect({col, row});
                invert(frame, {r.left, r.top, r.width - 1, r.height - 1});
            }
    }
    if (marquee_) {
        // The range the sum will add up, in a dashed frame.
        const Rect a = layout_.cellRect(marquee_->first), b = layout_.cellRect(marquee_->second);
        const Rect r = a.united(b);
        for (int x = r.left - 1; x < r.right(); ++x)
            if ((x / 3) % 2 == 0) {
                frame.fill({x, r.top - 1, 1, 2}, kDark);
                frame.fill({x, r.bottom() - 2, 1, 2}, kDark);
            }
        for (int y = r.top - 1; y < r.bottom(); ++y)
            if ((y / 3) % 2 == 0) {
                frame.fill({r.left - 1, y, 2, 1}, kDark);
                frame.fill({r.right() - 2, y, 2, 1}, kDark);
            }
    }
    // The active cell: a thick frame with the fill handle at its lower right.
    const Rect r = layout_.cellRect(s.active);
    frame.fill({r.left - 2, r.top - 2, r.width + 2, 3}, kDark);
    frame.fill({r.left - 2, r.bottom() - 2, r.width + 2, 3}, kDark);
    frame.fill({r.left - 2, r.top - 2, 3, r.height + 3}, kDark);
    frame.fill({r.right() - 3, r.top - 2, 3, r.height + 1}, kDark);
    frame.fill({r.right() - 3, r.bottom() - 2, 5, 5}, kDark);
    frame.fill({r.right() - 4, r.bottom() - 3, 1, 1}, colors::white);
    // Its column's and row's headings in bold.
    const Rect col = layout_.columnHeading(s.active.column);
    // Clears the plain letter of the base picture but leaves the heading's border.
    frame.fill({col.left + 1, col.top + 1, col.width - 3, col.height - 3}, kFace);
    // The heading is a single letter counted from 'A', so this holds for columns A to Z.
    drawText(frame, col.left + col.width / 2, col.top + 13, std::string(1, static_cast<char>('A' + s.active.column)),
             kInterface, true, kDark, Align::center);
    const Rect row = layout_.rowHeading(s.active.row);
    // A heading that reaches below the sheet is skipped, or it would paint over what lies under
    // the sheet.
    if (row.bottom() <= layout_.sheetBottom) {
        frame.fill({row.left + 1, row.top + 1, row.width - 3, row.height - 3}, kFace);
        drawText(frame, row.left + row.width / 2, row.top + 14, std::to_string(s.active.row), kInterface, true, kDark,
                 Align::center);
    }
}

void Scene::drawFormulaBar(Image& frame) const {
    const Sheet& s = sheet();
    const Rect name = layout_.nameBox;
    // The last 17 pixels of the name box are not cleared, so the base picture shows through there.
    frame.fill({name.left + 2, name.top + 2, name.width - 19, name.height - 4}, colors::white);
    drawText(frame, name.left + 4, name.bottom() - 5, cellName(s.active), kInterface, false, kDark);
    const Rect box = layout_.formulaBox;
    frame.fill({box.left + 2, box.top + 2, box.width - 4, box.height - 4}, colors::white);
    std::string content;
    if (editing_) {
        content = entry_;
    } else if (const auto it = s.cells.find(s.active); it != s.cells.end()) {
        // The bar shows what was typed and the cell shows its result: "=SUMA(B3:B5)" here, the sum
        // in the sheet.
        content = it->second.entry;
    }
    drawText(frame, box.left + 4, box.bottom() - 4, content, 12, false, kDark);
    if (editing_) frame.fill({box.left + 4 + textWidth(content, 12, false), box.top + 3, 1, box.height - 6}, kDark);
}

void Scene::drawStatus(Image& frame) const {
    const Rect bar = layout_.statusBar;
    frame.fill({2, bar.top + 2, 370, bar.height - 4}, kFace);
    drawText(frame, 14, bar.top + 14, editing_ ? "Wprowadź" : "Gotowy", kInterface, false, kDark);
    const Sheet& s = sheet();
    // Without a range the box for the sum stays as the base picture has it.
    if (!s.rangeEnd) return;
    // The sum of the numbers selected, in the status bar's first box.
    double total = 0;
    // The range may have been dragged in any direction, and cells without a number add zero, as in
    // evaluate().
    const CellRef a = s.active, b = *s.rangeEnd;
    for (int col = std::min(a.column, b.column); col <= std::max(a.column, b.column); ++col)
        for (int row = std::min(a.row, b.row); row <= std::max(a.row, b.row); ++row)
            total += number({col, row}).value_or(0.0);
    frame.fill({387, bar.top + 3, 94, bar.height - 6}, kFace);
    drawText(frame, 390, bar.top + 14, "Suma=" + formatMoney(total), kInterface, false, kDark);
}

// Paints the whole row of tabs again, since a change of tab alters two of them and neighbours
// overlap.
void Scene::drawTabs(Image& frame) const {
    if (layout_.tabs.empty()) return;
    const Rect first = layout_.tabs.front().place;
    const Rect last = layout_.tabs.back().place;
    frame.fill({first.left - 1, first.top + 1, last.right() - first.left + 1, first.height - 1}, kFace);
    // Each tab is a trapezoid, narrower at the bottom; the active one lies in front, white.
    const auto drawTab = [&](int i, bool active) {
        const Rect p = layout_.tabs[static_cast<std::size_t>(i)].place;
        for (int y = 0; y < p.height; ++y) {
            // The inset grows from 0 at the top to 6 at the bottom: in a tab 16 high, row 5 is set
            // in by 2 and row 15 by 6. The lower bound of 1 avoids dividing by zero for a tab one
            // pixel high.
            const int inset = (6 * y) / std::max(1, p.height - 1);
            const int left = p.left - 1 + inset, right = p.right() - 1 - inset;
            frame.fill({left, p.top + y, right - left + 1, 1}, active ? colors::white : kFace);
            frame.fill({left, p.top + y, 1, 1}, kDark);
            frame.fill({right, p.top + y, 1, 1}, kDark);
        }
        frame.fill({p.left + 5, p.bottom() - 1, p.width - 11, 1}, kDark);
        drawText(frame, p.left + p.width / 2, p.top + 12, layout_.tabs[static_cast<std::size_t>(i)].name, kInterface,
                 active, kDark, Align::center);
    };
    // Going from right to left lets each tab lie over the one to its right; the active tab comes
    // last and covers both its neighbours.
    for (int i = static_cast<int>(layout_.tabs.size()) - 1; i >= 0; --i)
        if (i != tab_) drawTab(i, false);
    drawTab(tab_, true);
    frame.fill({first.left - 1, first.top, last.right() - first.left + 1, 1}, kDark);
    const Rect active = layout_.tabs[static_cast<std::size_t>(tab_)].place;
    // Opens the dark line above the active tab, so that the tab and the sheet look like one sheet
    // of paper.
    frame.fill({active.left, active.top, active.width - 1, 1}, colors::white);
}

void Scene::drawMenu(Image& frame) const {
    if (!menu_) return;
    sunkenEdge(frame, menu_->place);
    const int count = static_cast<int>(menu_->items.size());
    // openMenu refuses a menu without items, so there is a last item here.
    const Rect lastItem = itemRect(count - 1);
    // The 6 pixels of width and 3 of height match the 3-pixel margin that itemRect leaves around
    // the items.
    const Rect box{menu_->place.left, menu_->place.bottom(), lastItem.width + 6, lastItem.bottom() + 3 - menu_->place.bottom()};
    raised(frame, box);
    for (int i = 0; i < count; ++i) {
        const Rect r = itemRect(i);
        const std::string& item = menu_->items[static_cast<std::size_t>(i)];
        if (item == "-") {
            frame.fill({r.left + 1, r.top + 3, r.width - 2, 1}, kShadow);
            frame.fill({r.left + 1, r.top + 4, r.width - 2, 1}, kLight);
            continue;
        }
        // lit_ is -1 when nothing is lit, which matches no item.
        const bool lit = i == lit_;
        if (lit) frame.fill(r, kNavy);
        drawText(frame, r.left + 20, r.top + 13, item, kInterface, false, lit ? colors::white : kDark);
    }
}

void Scene::drawZoom(Image& frame) const {
    if (!zoom_) return;
    // The side edges below start and end two pixels short of the corners. If they overlapped the
    // top and bottom edges, the corners would be inverted twice and vanish.
    const Rect r = *zoom_;
    // Two pixels wide, inverting what lies beneath, as the desktop draws it.
    for (const Rect edge : {Rect{r.left, r.top, r.width, 2}, Rect{r.left, r.bottom() - 2, r.width, 2},
                            Rect{r.left, r.top + 2, 2, r.height - 4}, Rect{r.right() - 2, r.top + 2, 2, r.height - 4}})
        invert(frame, edge);
}

void Scene::drawPointer(Image& frame) const {
    const auto shape = busy_ ? std::span<const char* const>(kHourglass) : std::span<const char* const>(kArrow);
    // The hourglass is centred on the pointer's hot spot, the arrow hangs from it.
    const Point origin = busy_ ? Point{pointer_.x - 6, pointer_.y - 10} : pointer_;
    for (int y = 0; y < static_cast<int>(shape.size()); ++y) {
        const std::string_view row = shape[static_cast<std::size_t>(y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const Point p{origin.x + x, origin.y + y};
            // Each pixel is checked by itself, so a pointer near the border is cut off at the
            // frame instead of writing outside it.
            if (!frame.bounds().contains(p)) continue;
            // The sand is painted in the same black as the edge. A space in the pattern matches
            // neither test and leaves the picture beneath visible.
            if (row[x] == '#' || row[x] == 'o') frame.at(p.x, p.y) = kDark;
            if (row[x] == '.') frame.at(p.x, p.y) = colors::white;
        }
    }
}

}  // namespace recorder
