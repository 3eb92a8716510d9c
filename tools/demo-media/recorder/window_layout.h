#pragma once
// Where the parts of the spreadsheet window lie on its picture, and what the
// sample table's cells hold: read from the layout file that the picture
// generator writes next to the window pictures (tools/pictures).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/geometry.h"

namespace recorder {

// A cell address: column 0 for A, row 1 for the first row.
struct CellRef {
    int column = 0;
    int row = 1;
    friend auto operator<=>(const CellRef&, const CellRef&) = default;
};
// "B6" -> column 1, row 6; nothing for anything else.
std::optional<CellRef> parseCell(std::string_view address);
std::string cellName(CellRef cell);

struct Menu {
    std::string name;
    platform::Rect place;                // the name's box on the menu bar
    std::vector<std::string> items;      // "-" is a separator
};

struct Tab {
    std::string name;
    platform::Rect place;
};

struct TableCell {
    std::string text;   // UTF-8, as the picture shows it
    bool right = false;  // right-aligned (numbers) or left
    bool center = false;
    bool bold = false;
    int size = 12;
};

struct WindowLayout {
    int columnsLeft = 0;
    std::vector<int> columnWidths;
    int sheetTop = 0;
    int rowHeight = 0;
    int sheetBottom = 0;
    int headingsTop = 0;
    int headingsHeight = 0;
    int rowHeadLeft = 0;
    int rowHeadWidth = 0;
    platform::Rect nameBox;
    platform::Rect formulaBox;
    platform::Rect statusBar;
    std::vector<Menu> menus;
    std::map<std::string, platform::Rect> buttons;
    std::vector<Tab> tabs;
    std::map<CellRef, TableCell> table;

    int rows() const { return rowHeight > 0 ? (sheetBottom - sheetTop) / rowHeight : 0; }
    // The cell's rectangle, grid line to grid line (its right and bottom line included).
    platform::Rect cellRect(CellRef cell) const;
    platform::Rect columnHeading(int column) const;
    platform::Rect rowHeading(int row) const;
    platform::Rect sheetArea() const;
    const Menu* menu(std::string_view name) const;
};

// Throws std::runtime_error naming the file and line for a line it cannot read.
WindowLayout parseWindowLayout(std::string_view text, const std::string& name);
WindowLayout loadWindowLayout(const std::filesystem::path& file);

}  // namespace recorder
