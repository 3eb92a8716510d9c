#pragma once
// A lesson's timeline: the narration's sentences in order, what the picture
// shows between them (a slide or the spreadsheet window) and, for each
// sentence, the actions on the window that start with it.
//
// One entry a line; '#' starts a comment line:
//   slide NAME          show the slide picture NAME.png
//   window table|empty  show the spreadsheet window with the sample table, or
//                       a new workbook's empty sheet; cell A1 active
//   hold SECONDS        keep the picture for that long before what follows
//   captions L T W H    where the lesson screen draws the captions over the
//                       picture (in its pixels); 640 x 480 from 0, 0 unless told
//   spot NAME L T W H   a place on a slide that actions may point at (a
//                       desktop's Start button), as the target spot:NAME
//   say TEXT            a sentence of the narration; the actions below it
//                       start with its first word, one after another:
//     point TARGET        the pointer glides to TARGET
//     click TARGET        glides there and clicks: selects a cell, a tab
//     select FROM:TO      selects a range by dragging from cell to cell
//     type TEXT           types TEXT into the active cell, letter by letter
//     enter               confirms the entry; the cell below becomes active
//     sum                 presses the sum button: a sum of the numbers above
//     menu NAME ITEM      opens the menu NAME, lights ITEM up, closes it
//     wait SECONDS        a rest between two actions
//     names TARGET        what the sentence speaks of, which its caption must
//                         leave in view (takes no time)
//     show PICTURE        lays the picture PICTURE.png over the slide (an open
//                         menu, a pressed button); at once
//     hide PICTURE|all    takes it, or every one, away again
//     busy SECONDS        the pointer is an hourglass for that long
//     open table|empty    the spreadsheet window opens from the pointer's
//                         place over the whole picture, cell A1 active
// On a slide only point, click (at spots and rectangles), names, show, hide,
// busy, open and wait can be done; the rest needs the window.
// Targets: a cell (B6), col:C, row:6, namebox, formula, tab:2, button:KIND,
// menu:NAME; for names also status (the status bar), tabs (every sheet tab)
// and a rectangle in the picture's pixels, "L T W H".
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/geometry.h"

namespace recorder {

struct Action {
    enum class Kind { point, click, select, type, enter, sum, menu, wait, names, show, hide, busy, open };
    Kind kind = Kind::point;
    std::string target;  // point, click, names: the target; select: FROM:TO; type: the text; menu: the menu's name
    std::string item;    // menu: the item that lights up
    double seconds = 0;  // wait, busy
    // Whether it can be done on the spreadsheet window only.
    bool needsWindow() const;
};

struct Step {
    enum class Kind { slide, window, hold, say };
    Kind kind = Kind::say;
    std::string text;  // slide: its name; window: table or empty; say: the sentence
    double seconds = 0;
    std::vector<Action> actions;  // say only
};

struct Timeline {
    std::vector<Step> steps;
    platform::Rect captionArea{0, 0, 640, 480};
    std::map<std::string, platform::Rect> spots;
    std::vector<std::string> sentences() const;
};

// Throws std::runtime_error naming `name` and the line for anything it cannot read.
Timeline parseTimeline(std::string_view text, const std::string& name);
Timeline loadTimeline(const std::filesystem::path& file);

}  // namespace recorder
