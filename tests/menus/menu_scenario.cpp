/*
 * Drives the course through its event loop and condenses what stands afterwards into a View. Input
 * is only queued; nothing reacts until the loop runs, so step clears the cue, queues, runs and
 * then reads, and call and noticeStep vary that order. Views are read from the global screen
 * pointers, the desktop and the sound service. The mouse helpers aim at the window on top when
 * they are called, so input that changes the top window has to be run before the next is aimed.
 */
#include "tests/menus/menu_scenario.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <sstream>

#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "screens/uIndeks.h"
#include "screens/uS1.h"
#include "screens/uS1L1.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "toolkit/application.h"

namespace menus_test {

namespace {

// Joins the names that are on with single spaces, in the order given: fS1 and fVideo on give "fS1
// fVideo", none gives "". Tests compare the whole string, so the order of the entries matters.
std::string listed(std::initializer_list<std::pair<const char*, bool>> entries) {
    std::string out;
    for (const auto& [name, on] : entries) {
        if (!on) continue;
        if (!out.empty()) out += ' ';
        out += name;
    }
    return out;
}

bool isShown(const toolkit::Form* f) { return f && f->visible(); }

}  // namespace

EmptyFolder::EmptyFolder() {
    // The process id keeps parallel test processes apart, the counter the folders within one
    // process.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("menus-empty-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

EmptyFolder::~EmptyFolder() {
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

MenuScenario::MenuScenario(std::filesystem::path media, int desktopWidth, int desktopHeight)
    : s(std::move(media), desktopWidth, desktopHeight) {
    s.start();
}

std::string MenuScenario::topName() {
    // The cast gives null both when nothing is shown and when the topmost window is not a form.
    auto* top = dynamic_cast<toolkit::Form*>(s.app().desktop().topmostShown());
    return top ? top->name() : std::string("(none)");
}

View MenuScenario::view() {
    View v;
    v.cue = s.lastSound();
    // Existing and shown are listed apart because a screen can be created and stay hidden, as
    // fVideo does when its title picture cannot be loaded.
    v.exist = listed({{"fIndeks", fIndeks != nullptr},
                      {"fS1", fS1 != nullptr},
                      {"fS1L1", fS1L1 != nullptr},
                      {"fVideo", fVideo != nullptr},
                      {"fTrzecia", fTrzecia != nullptr}});
    v.shown = listed({{"fIndeks", isShown(fIndeks)},
                      {"fS1", isShown(fS1)},
                      {"fS1L1", isShown(fS1L1)},
                      {"fVideo", isShown(fVideo)},
                      {"fTrzecia", isShown(fTrzecia)},
                      {"fDemo", isShown(fDemo)}});
    v.top = topName();
    v.cursor = s.app().cursor();
    v.lesson = Form1->CurrentLesson;
    v.playMode = Form1->PlayMode;
    v.windows = s.app().desktop().stack().size();
    return v;
}

void MenuScenario::forgetCue() { s.system().sound().stop(); }

View MenuScenario::step(const std::function<void()>& input, platform::Duration settle) {
    // Before the input, so its sound is kept. Input queued earlier but not yet run still counts
    // towards this step.
    forgetCue();
    input();
    s.run(settle);
    return view();
}

View MenuScenario::call(const std::function<void()>& operation, platform::Duration settle) {
    return step(
        [&] {
            s.at(0ms, [this, operation] { s.app().guard(operation); });
            // Deferred destructions run after the next event has been handled.
            s.move({799, 599});
        },
        settle);
}

MenuScenario::NoticeViews MenuScenario::noticeStep(const std::function<void()>& input, CloseBy closeBy) {
    NoticeViews views;
    forgetCue();
    input();
    // Runs inside the loop, as the panel has to be read and closed while it is up. The remaining
    // 200 ms of the run let the closing finish.
    s.at(100ms, [this, &views, closeBy] {
        views.during = view();
        if (closeBy == CloseBy::altZ) {
            s.key('Z', platform::shift::altKey);
        } else if (closeBy == CloseBy::enter) {
            s.key(platform::vk::enter);
        } else {
            // Already in desktop coordinates, so it goes to s.click and not through centre().
            const platform::Rect b = fDemo->Button1.desktopRect();
            s.click({b.left + b.width / 2, b.top + b.height / 2});
        }
    });
    s.run(300ms);
    views.after = view();
    return views;
}

Point MenuScenario::centre(platform::Rect r) {
    auto* top = dynamic_cast<toolkit::Form*>(s.app().desktop().topmostShown());
    // Relative to the window: {100, 50, 40, 20} gives (120, 60), which toDesktop then shifts by
    // the window's position.
    const Point local{r.left + r.width / 2, r.top + r.height / 2};
    return top ? top->toDesktop(local) : local;
}

void MenuScenario::press(platform::Rect r, platform::MouseButton b) { s.press(centre(r), b); }
void MenuScenario::release(platform::Rect r, platform::MouseButton b) { s.release(centre(r), b); }
void MenuScenario::click(platform::Rect r, platform::MouseButton b) {
    const Point p = centre(r);
    s.press(p, b);
    s.release(p, b);
}

void MenuScenario::openSection() {
    click(Form1->sSekcja1.bounds());
    // fS1 is set only once the loop has handled the click; openChapter relies on that.
    s.run(100ms);
    ASSERT_EQ(topName(), "fS1");
}

void MenuScenario::openChapter() {
    openSection();
    click(fS1->Shape2.bounds());
    s.run(100ms);
    ASSERT_EQ(topName(), "fS1L1");
}

void MenuScenario::openIndex() {
    click(Form1->sIndeks.bounds());
    s.run(100ms);
    ASSERT_EQ(topName(), "fIndeks");
}

std::string describe(const View& v) {
    std::ostringstream out;
    out << "cue '" << v.cue << "', exist '" << v.exist << "', shown '" << v.shown << "', top " << v.top
        << ", cursor " << static_cast<int>(v.cursor) << ", lesson " << v.lesson << ", play " << v.playMode
        << ", windows " << v.windows;
    return out.str();
}

}  // namespace menus_test
