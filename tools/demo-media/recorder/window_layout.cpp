/*
 * Turns the text of a layout file into a WindowLayout and answers where a cell, heading or menu
 * lies on the window's picture. Loading reads the file and hands its text on; parsing goes line by
 * line, and readLine fills the layout according to the first word of the entry. Cell, heading and
 * sheet rectangles are computed from the column widths, sheet top and row height, so they mean
 * something only once the columns and sheet entries are read. Any failure ends the parse with an
 * exception, so no half-filled layout gets out.
 */
#include "tools/demo-media/recorder/window_layout.h"

#include <stdexcept>

#include "tools/demo-media/recorder/text_lines.h"

namespace recorder {

// One capital letter and one to three digits, so the row stays within 999 and cannot overflow.
// "A0", "b6" and "AA1" give nothing; "A01" is read as A1.
std::optional<CellRef> parseCell(std::string_view address) {
    if (address.size() < 2 || address.size() > 4) return std::nullopt;
    const char c = address[0];
    if (c < 'A' || c > 'Z') return std::nullopt;
    int row = 0;
    for (char d : address.substr(1)) {
        if (d < '0' || d > '9') return std::nullopt;
        row = row * 10 + (d - '0');
    }
    if (row < 1) return std::nullopt;
    return CellRef{c - 'A', row};
}

// The reverse of parseCell, for columns 0 to 25 only: column 1, row 6 gives "B6".
std::string cellName(CellRef cell) {
    std::string name(1, static_cast<char>('A' + cell.column));
    name += std::to_string(cell.row);
    return name;
}

// Adds up the widths before the cell: with the left edge at 30, widths 60 and 80, sheet top 100
// and row height 17, B3 lies at 90, 134 and is 80 x 17. A column past the last gets width 0 at the
// right edge of the columns. The column must not be negative; the row is not checked against the
// sheet's bottom.
platform::Rect WindowLayout::cellRect(CellRef cell) const {
    int left = columnsLeft;
    for (int c = 0; c < cell.column && c < static_cast<int>(columnWidths.size()); ++c) left += columnWidths[c];
    const int width = cell.column < static_cast<int>(columnWidths.size()) ? columnWidths[cell.column] : 0;
    return {left, sheetTop + (cell.row - 1) * rowHeight, width, rowHeight};
}

platform::Rect WindowLayout::columnHeading(int column) const {
    // Row 1 stands in for any row: only the left edge and the width are used.
    const platform::Rect c = cellRect({column, 1});
    return {c.left, headingsTop, c.width, headingsHeight};
}

platform::Rect WindowLayout::rowHeading(int row) const {
    return {rowHeadLeft, sheetTop + (row - 1) * rowHeight, rowHeadWidth, rowHeight};
}

// May be taller than rows() times the row height, as rows() leaves out a cut-off last row.
platform::Rect WindowLayout::sheetArea() const {
    int width = 0;
    for (int w : columnWidths) width += w;
    return {columnsLeft, sheetTop, width, sheetBottom - sheetTop};
}

// The first menu of that name, or null. The pointer leads into `menus` and holds only while that
// vector is unchanged.
const Menu* WindowLayout::menu(std::string_view name) const {
    for (const Menu& m : menus)
        if (m.name == name) return &m;
    return nullptr;
}

namespace {

platform::Rect rectFrom(const std::vector<std::string>& w, std::size_t at) {
    if (w.size() < at + 4) throw std::runtime_error("expected a rectangle: left, top, width and height");
    return {toInt(w[at], "a left"), toInt(w[at + 1], "a top"), toInt(w[at + 2], "a width"),
            toInt(w[at + 3], "a height")};
}

// "A||B" gives "A", "" and "B", but a separator at the end adds no empty part: "A|" gives just
// "A".
std::vector<std::string> splitAt(std::string_view s, char sep) {
    std::vector<std::string> parts;
    while (!s.empty()) {
        const std::size_t end = s.find(sep);
        parts.emplace_back(s.substr(0, end));
        if (end == std::string_view::npos) break;
        s.remove_prefix(end + 1);
    }
    return parts;
}

// Needs a line with at least one word, which the caller ensures by skipping blank ones. Repeated
// columns, menu and tab entries add to their lists, while a repeated button or cell replaces the
// earlier one.
void readLine(WindowLayout& layout, std::string_view line) {
    const std::vector<std::string> head = splitWords(line, 2);
    const std::string& kind = head[0];
    if (kind == "columns") {
        const auto w = splitWords(line);
        if (w.size() < 3) throw std::runtime_error("columns: expected the left edge and the widths");
        layout.columnsLeft = toInt(w[1], "the columns' left edge");
        for (std::size_t i = 2; i < w.size(); ++i) layout.columnWidths.push_back(toInt(w[i], "a column width"));
    } else if (kind == "sheet") {
        const auto w = splitWords(line);
        if (w.size() != 4) throw std::runtime_error("sheet: expected top, row height and bottom");
        layout.sheetTop = toInt(w[1], "the sheet's top");
        layout.rowHeight = toInt(w[2], "the row height");
        layout.sheetBottom = toInt(w[3], "the sheet's bottom");
        // Keeps 0 free to mean that no sheet entry was read, which the check after the last line
        // relies on.
        if (layout.rowHeight <= 0) throw std::runtime_error("sheet: the row height must be positive");
    } else if (kind == "headings") {
        const auto w = splitWords(line);
        if (w.size() != 5) throw std::runtime_error("headings: expected top, height, left and width");
        layout.headingsTop = toInt(w[1], "the headings' top");
        layout.headingsHeight = toInt(w[2], "the headings' height");
        layout.rowHeadLeft = toInt(w[3], "the row headings' left");
        layout.rowHeadWidth = toInt(w[4], "the row headings' width");
    } else if (kind == "namebox") {
        layout.nameBox = rectFrom(splitWords(line), 1);
    } else if (kind == "formula") {
        layout.formulaBox = rectFrom(splitWords(line), 1);
    } else if (kind == "status") {
        const auto w = splitWords(line);
        if (w.size() != 3) throw std::runtime_error("status: expected top and height");
        layout.statusBar = {0, toInt(w[1], "the status bar's top"), 640, toInt(w[2], "the status bar's height")};
    } else if (kind == "menu") {
        const auto w = splitWords(line, 7);
        // at() throws when the name is missing, and the caller reports that like any other error.
        // The items may be left out.
        Menu menu{w.at(1), rectFrom(w, 2), {}};
        if (w.size() == 7) menu.items = splitAt(w[6], '|');
        layout.menus.push_back(std::move(menu));
    } else if (kind == "button") {
        const auto w = splitWords(line);
        layout.buttons[w.at(1)] = rectFrom(w, 2);
    } else if (kind == "tab") {
        const auto w = splitWords(line, 7);
        if (w.size() != 7) throw std::runtime_error("tab: expected number, rectangle and name");
        // The number is not stored; tabs keep the order of their lines.
        layout.tabs.push_back({w[6], rectFrom(w, 2)});
    } else if (kind == "cell") {
        const auto w = splitWords(line, 6);
        if (w.size() != 6) throw std::runtime_error("cell: expected address, alignment, bold, size and text");
        const auto cell = parseCell(w[1]);
        if (!cell) throw std::runtime_error("cell: '" + w[1] + "' is no cell address");
        // Any alignment word but right and center leaves both flags false, which means left.
        layout.table[*cell] = {w[5], w[2] == "right", w[2] == "center", w[3] == "1", toInt(w[4], "a text size")};
    } else {
        throw std::runtime_error("unknown entry '" + kind + "'");
    }
}

}  // namespace

WindowLayout parseWindowLayout(std::string_view text, const std::string& name) {
    WindowLayout layout;
    int number = 0;
    for (std::string_view line : splitLines(text)) {
        // Counted before blank and comment lines are skipped, so that messages give the line's
        // true place in the file.
        ++number;
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        try {
            readLine(layout, line);
        } catch (const std::exception& e) {
            throw std::runtime_error(name + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    // Only these two entries are required; anything else left out keeps its default.
    if (layout.columnWidths.empty() || layout.rowHeight == 0)
        throw std::runtime_error(name + ": the columns or the sheet are missing");
    return layout;
}

WindowLayout loadWindowLayout(const std::filesystem::path& file) {
    return parseWindowLayout(readTextFile(file), file.string());
}

}  // namespace recorder
