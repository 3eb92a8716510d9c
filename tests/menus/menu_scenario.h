#pragma once
// The course on the headless backend, seen the way the menu tests look at it:
// which cue the sound service was asked for in a step, which screens exist,
// which are shown and which is on top once deferred destructions have run,
// the global cursor and the navigation state.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/course_scenario.h"
#include "toolkit/cursor.h"

namespace menus_test {

using namespace std::chrono_literals;
using platform::Point;

// The sound paths exactly as the course asks for them.
inline const std::string kKlik = "c:\\Program Files\\Wirsk\\Excel\\klik.wav";
inline const std::string kGong = "c:\\Program Files\\Wirsk\\Excel\\gong.wav";
inline const std::string kNoCue;

struct View {
    std::string cue;      // the last sound asked for in the step, "" for none
    std::string exist;    // section and lesson screens whose reference is set, in a fixed order
    std::string shown;    // the same screens and the notice panel, those shown
    std::string top;      // the topmost shown window
    toolkit::Cursor cursor = toolkit::Cursor::defaultCursor;
    int lesson = 0;
    bool playMode = false;
    std::size_t windows = 0;  // windows on the desktop: the released ones are gone
};

// An empty folder of its own, removed again at the end: the media folder
// without any file.
class EmptyFolder {
public:
    EmptyFolder();
    ~EmptyFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class MenuScenario {
public:
    explicit MenuScenario(std::filesystem::path media = testing_support::CourseScenario::demoMediaDir(),
                          int desktopWidth = 800, int desktopHeight = 600);
    MenuScenario(const MenuScenario&) = delete;
    MenuScenario& operator=(const MenuScenario&) = delete;

    testing_support::CourseScenario s;

    // What stands now.
    View view();
    // Forgets the sound asked for so far, so the next step's cue is its own.
    void forgetCue();
    // Queues `input` (which queues at the current virtual time), runs the loop
    // for `settle` and tells what stands then.
    View step(const std::function<void()>& input, platform::Duration settle = 100ms);
    // Runs `operation` inside the loop as a handler would (an error goes to
    // the standard report), then lets deferred destructions run.
    View call(const std::function<void()>& operation, platform::Duration settle = 100ms);

    // A step that opens the notice panel: `input`, then what stands 100 ms
    // later with the panel up, then the panel closed by its button (or by
    // Alt+Z, or by Enter on its focused button), then what stands after.
    enum class CloseBy { button, altZ, enter };
    struct NoticeViews {
        std::optional<View> during;
        View after;
    };
    NoticeViews noticeStep(const std::function<void()>& input, CloseBy closeBy = CloseBy::button);

    // Mouse input at the centre of a rectangle of the client area of the window on top.
    void press(platform::Rect r, platform::MouseButton b = platform::MouseButton::left);
    void release(platform::Rect r, platform::MouseButton b = platform::MouseButton::left);
    void click(platform::Rect r, platform::MouseButton b = platform::MouseButton::left);

    // The main menu → fS1 → fS1L1 path by mouse, each screen checked on top.
    void openSection();
    void openChapter();
    void openIndex();

    std::string topName();

private:
    Point centre(platform::Rect r);
};

std::string describe(const View& v);

}  // namespace menus_test
