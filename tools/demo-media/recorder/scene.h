#pragma once
// What the lesson video shows at one moment: a slide (with the pictures laid
// over it that are shown, such as an open menu on a desktop), or the
// spreadsheet window in a given state (the sheet's cells, the active cell and the
// selected range, an entry being typed, an open menu, the sheet tab, a
// pressed button) with the mouse pointer over it; and the drawing of that
// state onto the window picture.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/image.h"
#include "tools/demo-media/recorder/window_layout.h"

namespace recorder {

// A cell's content: what was typed (or the table's text) and what it shows.
struct CellContent {
    std::string entry;  // "=SUMA(D6:D12)" for a formula
    std::string shown;
    bool right = false;
    bool center = false;
    bool bold = false;
    int size = 12;
    bool redrawn = true;  // false for the table cells that the window picture already shows
};

struct Sheet {
    std::map<CellRef, CellContent> cells;
    CellRef active{0, 1};
    std::optional<CellRef> rangeEnd;  // with `active`, the selected range
};

// The pictures the scene is drawn from.
struct Pictures {
    platform::Image windowTable;  // the window with the sample table, no cell active
    platform::Image windowEmpty;  // a new workbook's window, no cell active
    std::map<std::string, platform::Image> slides;  // the slides and the pictures laid over them
};

class Scene {
public:
    Scene(const WindowLayout& layout, const Pictures& pictures);

    // What is shown.
    void showSlide(const std::string& name);
    void showWindow(bool withTable);
    bool windowShown() const { return window_; }
    // Pictures laid over the slide, in the order shown; "all" hides them all.
    void showOverlay(const std::string& name);
    void hideOverlay(const std::string& name);
    // The pointer as an hourglass: the system is busy.
    void setBusy(bool busy) {
        busy_ = busy;
        slidePointer_ = true;
    }
    bool busy() const { return busy_; }
    const std::string& slideName() const { return slideName_; }
    std::vector<std::string> overlayNames() const;
    // The outline of a window opening, drawn over everything; none for nothing.
    void setZoom(std::optional<platform::Rect> outline) { zoom_ = outline; }

    // The sheet shown and its cells.
    void selectCell(CellRef cell);
    void selectRange(CellRef from, CellRef to);
    void setEntry(std::string text);  // the entry being typed into the active cell
    void confirmEntry();              // Enter: the entry goes into the cell, the cell below becomes active
    // The sum button: a sum over the numbers right above the active cell, as an entry.
    void proposeSum();
    void switchTab(int index);
    // The bold button: the active cell's text in bold, or no longer.
    void toggleBold();
    void openMenu(const std::string& name);
    void lightItem(int item);
    void closeMenu();
    void pressButton(const std::string& kind);
    void releaseButton();
    // A slide shows the pointer once it has moved over it (a desktop), not before.
    void movePointer(platform::Point p) {
        pointer_ = p;
        slidePointer_ = true;
    }

    const Sheet& sheet() const { return sheets_[tab_]; }
    platform::Point pointer() const { return pointer_; }
    int tab() const { return tab_; }
    const std::string* entry() const { return editing_ ? &entry_ : nullptr; }
    const Menu* openedMenu() const { return menu_; }
    int litItem() const { return lit_; }
    // The item's box of the open menu, in window pixels.
    platform::Rect itemRect(int item) const;

    void draw(platform::Image& frame) const;

private:
    void drawWindow(platform::Image& frame) const;
    void drawCells(platform::Image& frame) const;
    void drawSelection(platform::Image& frame) const;
    void drawFormulaBar(platform::Image& frame) const;
    void drawStatus(platform::Image& frame) const;
    void drawTabs(platform::Image& frame) const;
    void drawMenu(platform::Image& frame) const;
    void drawPointer(platform::Image& frame) const;
    void drawZoom(platform::Image& frame) const;
    CellContent evaluate(const std::string& entry) const;
    std::optional<double> number(CellRef cell) const;

    const WindowLayout& layout_;
    const Pictures& pictures_;
    bool window_ = false;
    bool table_ = true;
    const platform::Image* slide_ = nullptr;
    std::string slideName_;
    std::vector<std::pair<std::string, const platform::Image*>> overlays_;
    bool busy_ = false;
    bool slidePointer_ = false;
    std::optional<platform::Rect> zoom_;
    Sheet sheets_[4];
    int tab_ = 0;
    bool editing_ = false;
    std::string entry_;
    std::optional<std::pair<CellRef, CellRef>> marquee_;
    const Menu* menu_ = nullptr;
    int lit_ = -1;
    std::optional<platform::Rect> pressed_;
    platform::Point pointer_{400, 300};
};

// Polish number texts: "1 030,85" is 1030.85; nothing for a text that is no number.
std::optional<double> parseNumber(std::string_view text);
// 6098.4 as "6 098,40".
std::string formatMoney(double value);

}  // namespace recorder
