/*
 * Turns a lesson script into a timeline of steps, named spots and a caption area. The first word
 * of each line chooses the entry: it becomes a step of its own, or an action attached to the
 * sentence above it. Order matters, since a spot, a caption area or a step other than a sentence
 * ends the run of lines that may carry actions. Errors found in a line are thrown again with the
 * script's name and the line number in front.
 */
#include "tools/demo-media/recorder/timeline.h"

#include <stdexcept>

#include "tools/demo-media/recorder/text_lines.h"

namespace recorder {

std::vector<std::string> Timeline::sentences() const {
    std::vector<std::string> out;
    for (const Step& s : steps)
        if (s.kind == Step::Kind::say) out.push_back(s.text);
    return out;
}

// For point and click the form of the target decides: "spot:door" and four words such as "10 20
// 300 40" need no window, anything else does. The words are only counted here, not read as
// numbers.
bool Action::needsWindow() const {
    switch (kind) {
        case Kind::point:
        case Kind::click:
            // Spots and rectangles lie on whatever is shown; the rest are the window's parts.
            return target.rfind("spot:", 0) != 0 && splitWords(target).size() != 4;
        case Kind::select:
        case Kind::type:
        case Kind::enter:
        case Kind::sum:
        case Kind::menu: return true;
        case Kind::wait:
        case Kind::names:
        case Kind::show:
        case Kind::hide:
        case Kind::busy:
        case Kind::open: return false;
    }
    return true;
}

namespace {

// `w` holds the entry's first word and, if there is more, the rest of the line as one string.
// `sentence` is only tested for null; the caller attaches the returned action.
Action readAction(const std::vector<std::string>& w, Step* sentence) {
    if (!sentence) throw std::runtime_error("an action must follow the sentence it starts with");
    const std::string& kind = w[0];
    Action a;
    // Returns a reference into `w`, which belongs to the caller, so it stays valid after the
    // lambda ends.
    const auto argument = [&](const char* what) -> const std::string& {
        if (w.size() < 2 || w[1].empty()) throw std::runtime_error(kind + ": expected " + what);
        return w[1];
    };
    if (kind == "point" || kind == "click") {
        a.kind = kind == "point" ? Action::Kind::point : Action::Kind::click;
        a.target = argument("a target");
    } else if (kind == "select") {
        a.kind = Action::Kind::select;
        a.target = argument("a range FROM:TO");
    } else if (kind == "type") {
        a.kind = Action::Kind::type;
        a.target = argument("the text to type");
    } else if (kind == "enter" || kind == "sum") {
        a.kind = kind == "enter" ? Action::Kind::enter : Action::Kind::sum;
    } else if (kind == "menu") {
        // The argument is split once more, so the item keeps its spaces: "File Save as" gives the
        // menu "File" and the item "Save as".
        const auto words = splitWords(argument("a menu and an item"), 2);
        if (words.size() != 2) throw std::runtime_error("menu: expected a menu and an item");
        a.kind = Action::Kind::menu;
        a.target = words[0];
        a.item = words[1];
    } else if (kind == "names") {
        a.kind = Action::Kind::names;
        a.target = argument("what the sentence speaks of");
    } else if (kind == "show" || kind == "hide") {
        a.kind = kind == "show" ? Action::Kind::show : Action::Kind::hide;
        a.target = argument("a picture's name");
    } else if (kind == "busy") {
        a.kind = Action::Kind::busy;
        a.seconds = toSeconds(argument("a time"), "a time");
    } else if (kind == "open") {
        a.kind = Action::Kind::open;
        a.target = argument("table or empty");
        if (a.target != "table" && a.target != "empty") throw std::runtime_error("open: expected table or empty");
    } else if (kind == "wait") {
        a.kind = Action::Kind::wait;
        a.seconds = toSeconds(argument("a time"), "a time");
    } else {
        throw std::runtime_error("unknown entry '" + kind + "'");
    }
    return a;
}

}  // namespace

Timeline parseTimeline(std::string_view text, const std::string& name) {
    Timeline timeline;
    // Counts blank and '#' lines too, so that the number in an error matches the line in the
    // script.
    int number = 0;
    Step* sentence = nullptr;
    for (std::string_view line : splitLines(text)) {
        ++number;
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        try {
            // The line isn't empty here, so w[0] exists. Two words at most keep a sentence whole;
            // entries with several fields split the line again.
            const std::vector<std::string> w = splitWords(line, 2);
            const std::string& kind = w[0];
            if (kind == "spot") {
                const auto r = splitWords(line);
                if (r.size() != 6) throw std::runtime_error("spot: expected a name, left, top, width and height");
                const platform::Rect place{toInt(r[2], "a left"), toInt(r[3], "a top"), toInt(r[4], "a width"),
                                           toInt(r[5], "a height")};
                if (place.empty()) throw std::runtime_error("spot: the place is empty");
                // A name given twice keeps the later place.
                timeline.spots[r[1]] = place;
                // An action line right after this one throws, until another sentence comes.
                sentence = nullptr;
            } else if (kind == "captions") {
                const auto r = splitWords(line);
                if (r.size() != 5) throw std::runtime_error("captions: expected left, top, width and height");
                timeline.captionArea = {toInt(r[1], "a left"), toInt(r[2], "a top"), toInt(r[3], "a width"),
                                        toInt(r[4], "a height")};
                if (timeline.captionArea.empty()) throw std::runtime_error("captions: the area is empty");
                sentence = nullptr;
            } else if (kind == "slide" || kind == "window" || kind == "hold" || kind == "say") {
                Step step;
                if (w.size() < 2 || w[1].empty()) throw std::runtime_error(kind + ": expected an argument");
                if (kind == "slide") {
                    step.kind = Step::Kind::slide;
                    step.text = w[1];
                } else if (kind == "window") {
                    if (w[1] != "table" && w[1] != "empty")
                        throw std::runtime_error("window: expected table or empty");
                    step.kind = Step::Kind::window;
                    step.text = w[1];
                } else if (kind == "hold") {
                    step.kind = Step::Kind::hold;
                    step.seconds = toSeconds(w[1], "a time");
                } else {
                    step.kind = Step::Kind::say;
                    step.text = w[1];
                }
                timeline.steps.push_back(std::move(step));
                // Taken anew after each push_back, because a growing vector may move its steps and
                // leave an older pointer dangling. Adding actions to the sentence doesn't move the
                // step itself.
                sentence = timeline.steps.back().kind == Step::Kind::say ? &timeline.steps.back() : nullptr;
            } else {
                // Must run before `sentence` is used: it throws when there is none, so the next
                // line never follows a null pointer.
                Action a = readAction(w, sentence);
                sentence->actions.push_back(std::move(a));
            }
        } catch (const std::exception& e) {
            // Gives texts such as "lesson.txt:12: spot: the place is empty".
            throw std::runtime_error(name + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    // Reached after the last line, so this error has no line number; an empty script ends here
    // too.
    if (timeline.sentences().empty()) throw std::runtime_error(name + ": the timeline has no sentence");
    return timeline;
}

// The path doubles as the name in error messages.
Timeline loadTimeline(const std::filesystem::path& file) { return parseTimeline(readTextFile(file), file.string()); }

}  // namespace recorder
