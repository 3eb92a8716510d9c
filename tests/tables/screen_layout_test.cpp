// Every screen against its table: each component in the order of the
// definition, its rectangle and its pointer, read from the screens as they are
// built; the pointer the desktop shows over each component of each screen on
// view; the screens' timers.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Splash.h"
#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "screens/uIndeks.h"
#include "screens/uS1.h"
#include "screens/uS1L1.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "tests/support/course_scenario.h"
#include "tests/support/screen_tables.h"
#include "toolkit/application.h"
#include "toolkit/media_player.h"
#include "toolkit/timer.h"

namespace {

using namespace std::chrono_literals;
using course_tables::ComponentRow;
using course_tables::Pointer;
using testing_support::CourseScenario;

std::string describe(std::string_view name, std::string_view parent, platform::Rect r, Pointer pointer) {
    std::ostringstream out;
    out << name;
    if (!parent.empty()) out << " in " << parent;
    out << " at " << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ", "
        << (pointer == Pointer::hand ? "hand" : "arrow");
    return out.str();
}

Pointer pointerOf(toolkit::Cursor c) { return c == toolkit::Cursor::handPoint ? Pointer::hand : Pointer::arrow; }

// The components of `parent` in the order they were placed, each followed by
// its own. Of a component the table says is sized to its text, only the place counts.
void listComponents(const toolkit::WinControl& parent, std::string_view parentName,
                    std::span<const ComponentRow> rows, std::vector<std::string>& out) {
    for (const toolkit::Control* c : parent.children()) {
        platform::Rect r = c->bounds();
        for (const ComponentRow& row : rows)
            if (row.name == c->name() && row.sizedToText) r = {r.left, r.top, 0, 0};
        out.push_back(describe(c->name(), parentName, r, pointerOf(c->cursor())));
        if (const auto* w = dynamic_cast<const toolkit::WinControl*>(c)) listComponents(*w, c->name(), rows, out);
    }
}

std::vector<std::string> tableRows(std::span<const ComponentRow> rows) {
    std::vector<std::string> out;
    for (const ComponentRow& row : rows) {
        platform::Rect r = row.rect.value_or(platform::Rect{});
        if (row.sizedToText) r = {r.left, r.top, 0, 0};
        out.push_back(describe(row.name, row.parent, r, row.pointer));
    }
    return out;
}

const course_tables::ScreenTable& table(std::string_view screen) {
    for (const auto& t : course_tables::kScreens)
        if (t.screen == screen) return t;
    throw std::logic_error("no table for " + std::string(screen));
}

// Finds a component by name among `parent`'s and their own.
toolkit::Control* find(toolkit::WinControl& parent, std::string_view name) {
    for (toolkit::Control* c : parent.children()) {
        if (c->name() == name) return c;
        if (auto* w = dynamic_cast<toolkit::WinControl*>(c))
            if (toolkit::Control* inner = find(*w, name)) return inner;
    }
    return nullptr;
}

TEST(ScreenLayout, EveryScreenIsBuiltAsItsTableLaysItOut) {
    testing_support::Scenario s;
    std::map<std::string, std::function<toolkit::Form&()>> build = {
        {"Form1", [&]() -> toolkit::Form& { TForm1* f = nullptr; return s.app().create(f); }},
        {"fS1", [&]() -> toolkit::Form& { TfS1* f = nullptr; return s.app().create(f); }},
        {"fS1L1", [&]() -> toolkit::Form& { TfS1L1* f = nullptr; return s.app().create(f); }},
        {"fIndeks", [&]() -> toolkit::Form& { TfIndeks* f = nullptr; return s.app().create(f); }},
        {"fVideo", [&]() -> toolkit::Form& { TfVideo* f = nullptr; return s.app().create(f); }},
        {"fTrzecia", [&]() -> toolkit::Form& { TfTrzecia* f = nullptr; return s.app().create(f); }},
        {"fDemo", [&]() -> toolkit::Form& { TfDemo* f = nullptr; return s.app().create(f); }},
        {"SplashScreen", [&]() -> toolkit::Form& { TSplashScreen* f = nullptr; return s.app().create(f); }},
    };
    ASSERT_EQ(build.size(), std::size(course_tables::kScreens));
    for (const auto& t : course_tables::kScreens) {
        SCOPED_TRACE(t.screen);
        toolkit::Form& screen = build.at(std::string(t.screen))();
        std::vector<std::string> built;
        listComponents(screen, "", t.components, built);
        EXPECT_EQ(built, tableRows(t.components));
    }
    // The two small panels keep their own client areas.
    TfDemo* notice = nullptr;
    s.app().create(notice);
    EXPECT_EQ(notice->clientWidth(), 582);
    EXPECT_EQ(notice->clientHeight(), 366);
    TSplashScreen* splash = nullptr;
    s.app().create(splash);
    EXPECT_EQ(splash->clientWidth(), 316);
    EXPECT_EQ(splash->clientHeight(), 195);
}

// The course with each full-screen screen brought on view in turn.
struct OnView {
    std::string_view screen;
    std::function<toolkit::Form*()> open;
};

std::vector<OnView> screensOnView() {
    return {
        {"Form1", [] { return static_cast<toolkit::Form*>(Form1); }},
        {"fS1", [] { Form1->ShowSectionScreen(4); return static_cast<toolkit::Form*>(fS1); }},
        {"fS1L1", [] { Form1->ShowSectionScreen(7); return static_cast<toolkit::Form*>(fS1L1); }},
        {"fIndeks", [] { Form1->ShowSectionScreen(2); return static_cast<toolkit::Form*>(fIndeks); }},
        {"fVideo", [] { Form1->StartLesson(1); return static_cast<toolkit::Form*>(fVideo); }},
        {"fTrzecia", [] { Form1->StartLesson(3); return static_cast<toolkit::Form*>(fTrzecia); }},
    };
}

// A point of `c` where it is what the mouse meets on the desktop, if any.
std::optional<platform::Point> uncoveredPoint(CourseScenario& s, toolkit::Form& screen, toolkit::Control& c) {
    const platform::Rect r = c.desktopRect().intersected(s.app().desktop().bounds());
    for (int y = r.top; y < r.bottom(); ++y)
        for (int x = r.left; x < r.right(); ++x)
            if (s.app().desktop().windowAt({x, y}) == &screen && screen.hitTest(screen.fromDesktop({x, y})) == &c)
                return platform::Point{x, y};
    return std::nullopt;
}

TEST(ScreenLayout, ThePointerOverEveryComponentOnViewIsTheTables) {
    CourseScenario s;
    s.start();
    std::set<std::string> covered;
    for (const OnView& v : screensOnView()) {
        SCOPED_TRACE(v.screen);
        toolkit::Form* screen = v.open();
        s.run();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(s.app().desktop().topmostShown(), screen);
        for (const ComponentRow& row : table(v.screen).components) {
            SCOPED_TRACE(row.name);
            toolkit::Control* c = find(*screen, row.name);
            ASSERT_NE(c, nullptr);
            if (dynamic_cast<toolkit::MediaPlayer*>(c)) continue;  // never on view
            // A component hidden at this moment is looked at as it shows when shown.
            const bool hidden = !c->visible();
            if (hidden) c->show();
            const auto at = uncoveredPoint(s, *screen, *c);
            if (!at) {
                covered.insert(std::string(v.screen) + " " + std::string(row.name));
            } else {
                s.move(*at);
                s.run();
                const auto expected =
                    row.pointer == Pointer::hand ? platform::CursorShape::handPoint : platform::CursorShape::arrow;
                EXPECT_EQ(s.backend().cursor(), expected) << "at " << at->x << ", " << at->y;
            }
            if (hidden) c->hide();
        }
    }
    // The notice panel, modal over the screen that opened it.
    std::vector<std::string> noticePointers, expectedNotice;
    s.at(0ms, [] { fDemo->showModal(); });
    platform::Duration when = 10ms;
    for (const ComponentRow& row : course_tables::kNotice) {
        expectedNotice.push_back(std::string(row.name) + (row.pointer == Pointer::hand ? " hand" : " arrow"));
        s.at(when, [&s, &row] {
            const platform::Rect r = find(*fDemo, row.name)->desktopRect();
            // The lower right of the picture lies under the button: its upper left does not.
            const bool button = row.name == "Button1";
            s.move({r.left + (button ? r.width / 2 : 20), r.top + (button ? r.height / 2 : 20)});
        });
        s.at(when + 5ms, [&s, &row, &noticePointers] {
            noticePointers.push_back(std::string(row.name) +
                                     (s.backend().cursor() == platform::CursorShape::handPoint ? " hand" : " arrow"));
        });
        when += 10ms;
    }
    s.at(when, [] { fDemo->close(); });
    s.run(when + 10ms);
    EXPECT_EQ(noticePointers, expectedNotice);

    // The PAUZA picture lies over START entirely on both lesson screens, and
    // the index's list over the whole of its scroll box; the lessons' captions
    // take no mouse input, so the pointer is always that of what lies beneath.
    EXPECT_EQ(covered, (std::set<std::string>{"fIndeks SB1", "fTrzecia Subtitles1", "fTrzecia sStart",
                                              "fVideo Subtitles1", "fVideo sStart"}));
}

TEST(ScreenLayout, EachScreensTimerRunsFromItsCreationAtItsInterval) {
    CourseScenario s;
    s.start();
    s.run(1234ms);  // timers started now show where they started
    const std::map<std::string_view, std::function<toolkit::Timer&()>> timerOf = {
        {"Form1", [] () -> toolkit::Timer& { return Form1->Timer1; }},
        {"fIndeks", [] () -> toolkit::Timer& { Form1->ShowSectionScreen(2); return fIndeks->Timer1; }},
        {"fVideo", [] () -> toolkit::Timer& { Form1->StartLesson(1); return fVideo->Timer1; }},
        {"fTrzecia", [] () -> toolkit::Timer& { Form1->StartLesson(3); return fTrzecia->Timer1; }},
    };
    for (const auto& row : course_tables::kTimers) {
        SCOPED_TRACE(row.screen);
        const platform::Time created = row.screen == "Form1" ? platform::Time{0} : s.now();
        const toolkit::Timer& timer = timerOf.at(row.screen)();
        EXPECT_EQ(timer.interval(), row.intervalMs);
        EXPECT_TRUE(timer.enabled());
        // The first tick one interval after the creation (the main screen's
        // timer has ticked twice by now).
        const platform::Duration period = std::chrono::milliseconds(row.intervalMs);
        platform::Time firstDue = created + period;
        while (firstDue <= s.now()) firstDue += period;
        EXPECT_EQ(timer.due(), firstDue);
        s.run(10ms);
    }
}

}  // namespace
