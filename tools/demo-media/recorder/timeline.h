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
// Targets: a cell (B6), col:C, row:6, namebox, formula, tab:2, button:KIND.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace recorder {

struct Action {
    enum class Kind { point, click, select, type, enter, sum, menu, wait };
    Kind kind = Kind::point;
    std::string target;  // point, click: the target; select: FROM:TO; type: the text; menu: the menu's name
    std::string item;    // menu: the item that lights up
    double seconds = 0;  // wait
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
    std::vector<std::string> sentences() const;
};

// Throws std::runtime_error naming `name` and the line for anything it cannot read.
Timeline parseTimeline(std::string_view text, const std::string& name);
Timeline loadTimeline(const std::filesystem::path& file);

}  // namespace recorder
