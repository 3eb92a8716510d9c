// Random input on the whole course: presses, releases, moves, keys and waits,
// most of them on the hotspots of the window on top, for as many events as
// WIRSK_SOAK_EVENTS says (10^4 by default), from the seed WIRSK_SOAK_SEED.
// After every event the course must stand whole: one screen on top and the
// one the navigation state leads to, every global reference naming a screen
// that exists, at most one section and one lesson screen, the default cursor
// once things have settled, no error report, and the memory flat after the
// warm-up. The sanitizers catch a handler running on a destroyed screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIRSK_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(WIRSK_SOAK_ASAN)
// AddressSanitizer's count of the bytes the program holds.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "screens/uIndeks.h"
#include "screens/uS1.h"
#include "screens/uS1L1.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "tests/support/course_scenario.h"
#include "toolkit/application.h"
#include "toolkit/form.h"

namespace {

using namespace std::chrono_literals;
using platform::Point;
using platform::Rect;
using testing_support::CourseScenario;

std::size_t allocatedBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(WIRSK_SOAK_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

long long fromEnvironment(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : fallback;
}

// The controls of a screen that take the mouse (its hotspots, pictures, the
// list): its own showing, enabled children, each one target however much it
// holds, so that a list of entries weighs no more than a label.
// WYJŚCIE ends the course: it is left out unless `withExit`.
void collectTargets(const toolkit::Form& form, std::vector<Rect>& out, bool withExit) {
    for (const toolkit::Control* child : form.children()) {
        if (!child->showing() || !child->enabled()) continue;
        if (!withExit && child->name() == "sWyjscie") continue;
        const Rect r = child->desktopRect();
        if (r.width > 0 && r.height > 0) out.push_back(r);
    }
}

toolkit::Form* topForm(CourseScenario& s) {
    return dynamic_cast<toolkit::Form*>(s.app().desktop().topmostShown());
}

// What the navigation state leads to: a box that says the spreadsheet
// program cannot be started or the notice panel over everything, then a
// lesson screen, then the one section screen, then the main menu.
std::string expectedTop(const toolkit::Form* top) {
    if (top && top->modal() && top != fDemo) {
        const std::string box = testing_support::describeBox(*top);
        if (box.find("EXCEL.EXE") != std::string::npos || box.find("Excel.EXE") != std::string::npos) return top->name();
    }
    if (fDemo && fDemo->visible()) return "fDemo";
    if (fVideo && fVideo->visible()) return "fVideo";
    if (fTrzecia && fTrzecia->visible()) return "fTrzecia";
    for (const toolkit::Form* f : {static_cast<toolkit::Form*>(fIndeks), static_cast<toolkit::Form*>(fS1),
                                   static_cast<toolkit::Form*>(fS1L1)})
        if (f && f->visible()) return f->name();
    return "Form1";
}

// The breach of an invariant, or empty.
std::string checkWhole(CourseScenario& s) {
    std::ostringstream breach;
    toolkit::Application& app = s.app();
    const std::pair<const char*, const toolkit::Form*> references[] = {
        {"Form1", Form1}, {"fDemo", fDemo},   {"fIndeks", fIndeks}, {"fS1", fS1},
        {"fS1L1", fS1L1}, {"fVideo", fVideo}, {"fTrzecia", fTrzecia}};
    for (const auto& [name, form] : references)
        if (form && !app.owns(form)) breach << name << " names a screen that does not exist; ";
    if (!Form1 || !fDemo) breach << "a screen of the whole run is gone; ";
    const int sections = (fIndeks != nullptr) + (fS1 != nullptr) + (fS1L1 != nullptr);
    if (sections > 1) breach << sections << " section screens are open; ";
    if (fVideo && fTrzecia) breach << "two lesson screens are referenced; ";
    toolkit::Form* top = topForm(s);
    const std::string topName = top ? top->name() : "(none)";
    const std::string expected = expectedTop(top);
    if (topName != expected) breach << "on top: " << topName << ", expected " << expected << "; ";
    if (top && top->modal() && top->name() != "fDemo" && topName != expected)
        breach << "a box: " << testing_support::describeBox(*top) << "; ";
    if (app.cursor() != toolkit::Cursor::defaultCursor) breach << "the global cursor is not the default; ";
    if (!breach.str().empty()) {
        breach << "the stack, bottom to top:";
        for (const platform::desktop::Window* w : app.desktop().stack()) {
            const auto* f = dynamic_cast<const toolkit::Form*>(w);
            breach << " " << (f ? f->name() : "?") << (w->isShown() ? "(shown)" : "");
        }
        breach << "; ";
    }
    return breach.str();
}

struct Soak {
    std::mt19937_64 random;
    std::unique_ptr<CourseScenario> course;
    long long restarts = 0;
    // The last events, for the report of a breach.
    std::vector<std::string> recent;

    void note(std::string what) {
        if (recent.size() >= 12) recent.erase(recent.begin());
        recent.push_back(std::move(what));
    }
    static std::string at(Point p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

    explicit Soak(std::uint64_t seed) : random(seed) { restart(); }

    void restart() {
        course.reset();
        course = std::make_unique<CourseScenario>();
        course->start();
        ++restarts;
    }
    int below(int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); }
    Point anywhere() { return {below(800), below(600)}; }
    Point onATarget() {
        std::vector<Rect> targets;
        // WYJŚCIE one time in twenty, so that a run of the course lasts a while.
        if (toolkit::Form* top = topForm(*course)) collectTargets(*top, targets, below(20) == 0);
        if (targets.empty()) return anywhere();
        const Rect r = targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))];
        return {r.left + below(r.width), r.top + below(r.height)};
    }

    // Queues one random event; the time until the next one.
    platform::Duration event() {
        CourseScenario& s = *course;
        const int kind = below(100);
        if (kind < 45) {
            const Point p = onATarget();
            const Point q = below(4) == 0 ? anywhere() : p;
            note("click " + at(p) + " " + at(q));
            s.press(p);
            s.release(q);
        } else if (kind < 52) {
            const Point p = below(2) ? onATarget() : anywhere();
            const bool right = below(5) == 0;
            note(std::string(right ? "right " : "") + "press " + at(p));
            s.press(p, right ? platform::MouseButton::right : platform::MouseButton::left);
        } else if (kind < 59) {
            const Point p = below(2) ? onATarget() : anywhere();
            const bool right = below(5) == 0;
            note(std::string(right ? "right " : "") + "release " + at(p));
            s.release(p, right ? platform::MouseButton::right : platform::MouseButton::left);
        } else if (kind < 69) {
            const Point p = below(2) ? onATarget() : anywhere();
            note("move " + at(p));
            s.move(p);
        } else if (kind < 84) {
            static constexpr int keys[] = {platform::vk::up,     platform::vk::down,  platform::vk::pageUp,
                                           platform::vk::pageDown, platform::vk::home, platform::vk::end,
                                           platform::vk::enter,  platform::vk::escape, platform::vk::space,
                                           platform::vk::tab,    'A', 'K', 'Z', 'W'};
            const int key = keys[below(static_cast<int>(std::size(keys)))];
            const unsigned shift = below(6) == 0 ? platform::shift::altKey : 0;
            note("key " + std::to_string(key) + (shift ? " with Alt" : ""));
            s.key(key, shift, key >= 'A' && key <= 'Z' && !shift ? static_cast<unsigned char>(key) : 0);
        } else {
            const int ms = 10 + below(3000);
            note("wait " + std::to_string(ms) + " ms");
            return std::chrono::milliseconds(ms);
        }
        return 30ms;
    }

    // The events, each given and checked in a step of the loop that runs at
    // its time: the message loop, or a modal box's loop inside a handler, so
    // that a box stays open for the events that follow, as it would for a
    // user. Returns the breach found, or empty; `done` counts the events.
    std::string run(long long events, long long& done, const std::function<void(long long)>& checked) {
        std::string breach;
        std::function<void()> step = [&] {
            breach = checkWhole(*course);
            if (!breach.empty()) return;
            checked(done);
            // Nothing here listens to what was played: a long run keeps none of it.
            if (course->backend().audio().size() > (std::size_t{1} << 22)) course->backend().forgetAudio();
            if (++done >= events) return;
            const platform::Duration next = event();
            course->at(next, step);
        };
        course->at(30ms, step);
        // Stretches of virtual time: a box open when one ends is closed by
        // the harness, which happens once a stretch at most.
        while (breach.empty() && done < events && !course->app().terminated()) {
            const long long before = done;
            course->run(std::chrono::hours(1));
            if (done == before && breach.empty() && !course->app().terminated()) return "no event was handled for an hour";
            if (breach.empty() && done < events && !course->app().terminated()) course->at(30ms, step);
        }
        return breach;
    }
};

TEST(Soak, RandomInputKeepsTheCourseWhole) {
    const long long events = fromEnvironment("WIRSK_SOAK_EVENTS", 10'000);
    const auto seed = static_cast<std::uint64_t>(fromEnvironment("WIRSK_SOAK_SEED", 1));
    Soak soak(seed);
    // The memory held on the main menu varies with what the run of the
    // course has met (the last sound, pictures kept); what must not grow is
    // its floor: the least of each stretch of events after the warm-up.
    const long long warmUp = std::max<long long>(events / 10, 200);
    const long long stretch = std::max<long long>((events - warmUp) / 4, 100);
    std::vector<std::size_t> floors;
    // The test backend keeps every sample played, for tests to listen to:
    // that is left out of the count.
    const auto courseBytes = [&] {
        return allocatedBytes() - soak.course->backend().audio().capacity() * sizeof(std::int16_t);
    };
    const auto checked = [&](long long i) {
        if (std::getenv("WIRSK_SOAK_MEMORY_TRACE") && soak.course->app().desktop().topmostShown() == Form1)
            std::cout << "memory " << i << " " << courseBytes() / 1024 << " KiB, windows "
                      << soak.course->app().desktop().stack().size() << "\n";
        if (i < warmUp || soak.course->app().desktop().topmostShown() != Form1 || fVideo || fTrzecia) return;
        const auto index = static_cast<std::size_t>((i - warmUp) / stretch);
        if (floors.size() <= index) floors.resize(index + 1, SIZE_MAX);
        floors[index] = std::min(floors[index], courseBytes());
    };
    long long done = 0;
    while (done < events) {
        // A box still open when a stretch of the loop ends is no fault of the course.
        soak.course->app().onModalLeftOpen = [](toolkit::Form&) {};
        const std::string breach = soak.run(events, done, checked);
        if (!breach.empty()) {
            std::string last;
            for (const std::string& e : soak.recent) last += "\n  " + e;
            FAIL() << breach << "after event " << done << " of seed " << seed << "; the last events:" << last;
        }
        if (soak.course->app().terminated()) soak.restart();  // WYJŚCIE: the farewell played, the course ended
    }
    std::cout << events << " events, seed " << seed << ", " << soak.restarts << " starts of the course\n";
    std::erase(floors, SIZE_MAX);
    std::cout << "the least memory on the main menu, by stretches of " << stretch << " events:";
    for (std::size_t f : floors) std::cout << " " << f / 1024 << " KiB";
    std::cout << "\n";
    ASSERT_GE(floors.size(), 2u) << "the main menu was seen too seldom to tell";
    EXPECT_LT(floors.back(), floors.front() + (8u << 20)) << "the memory grows with the events";
}

}  // namespace
