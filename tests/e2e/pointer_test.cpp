// The pointer over the course: the hand over a hotspot, the arrow elsewhere
// (the cursor as the X server shows it, read through XFixes), and the pointer
// acting on exactly the desktop pixel that is shown under it, whatever the
// scale: a whole multiple, a window resized by hand, the full screen.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <thread>

#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

using platform::Image;
using platform::Point;
using platform::Rect;

TEST(Pointer, TheArrowFromTheStartBeforeThePointerMoves) {
    // The cursor asked for while the program starts, before its first
    // picture, is the one shown once it is up (the pointer rests where the
    // X server put it, over no hotspot).
    CourseRun run;
    run.waitForCursor(PointerShape::arrow, "at the start, the pointer unmoved");
}

TEST(Pointer, TheHandOverHotspotsAndTheArrowElsewhere) {
    CourseRun run;
    const struct {
        Point at;
        PointerShape shape;
        const char* where;
    } places[] = {
        {{545, 246}, PointerShape::hand, "over the first section title"},
        {{200, 120}, PointerShape::arrow, "over the background"},
        {{68, 33}, PointerShape::hand, "over TEMATY"},
        {{71, 517}, PointerShape::arrow, "over the logo, which keeps the arrow"},
        {{68, 198}, PointerShape::hand, "over WYJŚCIE"},
    };
    for (const auto& p : places) {
        run.move(p.at);
        run.waitForCursor(p.shape, p.where);
    }
}

// The screen pixels that show desktop pixel `at` of the main menu, found in
// the screenshot by the colours of the pixel and of its neighbours, along the
// screen row (or column) through `centre`: [first, last] along that line.
// At a scale that is not a whole number the screen pixels on the border
// between two desktop pixels mix the two (sharp-bilinear); a pixel then shows
// the desktop pixel that weighs most in it, the one whose image covers its
// centre. Those are found by that rule, since the whole picture was checked
// against the scaled main menu before.
struct Span {
    int first = 0;
    int last = 0;
};
Span shownAt(const Image& shot, CourseRun::Viewport v, Point centre, Point at, bool horizontal) {
    const Image& menu = picture("main_menu");
    auto desktopColor = [&](int step) {
        return menu.at(at.x + (horizontal ? step : 0), at.y + (horizontal ? 0 : step)) & 0xFFFFFFu;
    };
    const auto before = desktopColor(-1), self = desktopColor(0), after = desktopColor(1);
    if (before == self || self == after) throw std::logic_error("pick a pixel unlike its neighbours");
    // Along the line through the centre of the pixel's other coordinate.
    const int across = horizontal ? centre.y : centre.x;
    const double scale = horizontal ? v.scaleX() : v.scaleY();
    const int origin = horizontal ? v.area.left : v.area.top;
    const int along = horizontal ? at.x : at.y;
    auto shown = [&](int s) {
        return (horizontal ? shot.at(s, across) : shot.at(across, s)) & 0xFFFFFFu;
    };
    Span span{-1, -1};
    const int extent = horizontal ? v.area.width : v.area.height, size = horizontal ? 800 : 600;
    if (extent % size != 0) {
        for (int s = origin; s < origin + extent; ++s) {
            const long long shows = (2LL * (s - origin) + 1) * size / (2LL * extent);
            if (shows == along && span.first < 0) span.first = s;
            if (shows == along) span.last = s;
        }
        return span;
    }
    const int from = origin + static_cast<int>(std::floor((along - 2) * scale));
    const int to = origin + static_cast<int>(std::ceil((along + 3) * scale));
    for (int s = from; s <= to; ++s) {
        if (shown(s) == self && shown(s - 1) == before) span.first = s;
        if (span.first >= 0 && shown(s) == self && shown(s + 1) == after) {
            span.last = s;
            break;
        }
    }
    if (span.first < 0 || span.last < span.first)
        throw std::runtime_error("desktop pixel " + std::to_string(at.x) + "," + std::to_string(at.y) +
                                 " is not shown where the scale puts it");
    return span;
}

// Around the edges of the first section title's hotspot (310, 207, 471 x 78):
// the hand on the screen pixels that show its border pixels, the arrow on
// those that show the pixels just outside.
void checkEdges(CourseRun& run) {
    const Rect hotspot{310, 207, 471, 78};
    const Image& menu = picture("main_menu");
    const Image shot = run.screenshot();
    const CourseRun::Viewport v = run.viewport();
    // A line across the hotspot where the pixels at the edge differ from their neighbours.
    auto distinctRow = [&](int x) {
        for (int y = hotspot.top + 20; y < hotspot.bottom() - 20; ++y)
            if (menu.at(x - 1, y) != menu.at(x, y) && menu.at(x, y) != menu.at(x + 1, y) &&
                menu.at(x - 2, y) != menu.at(x - 1, y) && menu.at(x + 1, y) != menu.at(x + 2, y))
                return y;
        throw std::logic_error("no row to test the edge on");
    };
    auto distinctColumn = [&](int y) {
        for (int x = hotspot.left + 40; x < hotspot.right() - 40; ++x)
            if (menu.at(x, y - 1) != menu.at(x, y) && menu.at(x, y) != menu.at(x, y + 1) &&
                menu.at(x, y - 2) != menu.at(x, y - 1) && menu.at(x, y + 1) != menu.at(x, y + 2))
                return x;
        throw std::logic_error("no column to test the edge on");
    };
    auto expect = [&](Point screen, PointerShape shape, const std::string& where) {
        run.moveOnScreen(screen);
        run.waitForCursor(shape, where);
    };

    const int rowL = distinctRow(hotspot.left), rowR = distinctRow(hotspot.right() - 1);
    const int colT = distinctColumn(hotspot.top), colB = distinctColumn(hotspot.bottom() - 1);
    const Span left = shownAt(shot, v, run.toScreen({hotspot.left, rowL}), {hotspot.left, rowL}, true);
    const Span right = shownAt(shot, v, run.toScreen({hotspot.right() - 1, rowR}), {hotspot.right() - 1, rowR}, true);
    const Span top = shownAt(shot, v, run.toScreen({colT, hotspot.top}), {colT, hotspot.top}, false);
    const Span bottom = shownAt(shot, v, run.toScreen({colB, hotspot.bottom() - 1}), {colB, hotspot.bottom() - 1}, false);
    const int yL = run.toScreen({hotspot.left, rowL}).y, yR = run.toScreen({hotspot.right() - 1, rowR}).y;
    const int xT = run.toScreen({colT, hotspot.top}).x, xB = run.toScreen({colB, hotspot.bottom() - 1}).x;

    expect({left.first, yL}, PointerShape::hand, "on the left edge of the hotspot");
    expect({left.first - 1, yL}, PointerShape::arrow, "just left of the hotspot");
    expect({right.last, yR}, PointerShape::hand, "on the right edge of the hotspot");
    expect({right.last + 1, yR}, PointerShape::arrow, "just right of the hotspot");
    expect({xT, top.first}, PointerShape::hand, "on the top edge of the hotspot");
    expect({xT, top.first - 1}, PointerShape::arrow, "just above the hotspot");
    expect({xB, bottom.last}, PointerShape::hand, "on the bottom edge of the hotspot");
    expect({xB, bottom.last + 1}, PointerShape::arrow, "just below the hotspot");
}

void waitForWindow(CourseRun& run, int width, int height, const std::string& what) {
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (run.window().width != width || run.window().height != height) {
        if (std::chrono::steady_clock::now() > until)
            run.fail("the window is " + std::to_string(run.window().width) + " x " +
                     std::to_string(run.window().height) + ", not " + what);
        std::this_thread::sleep_for(50ms);
    }
    // Drawn whole at the window's size: sharp at a whole multiple, sharp-bilinear otherwise.
    while (!showsMainMenuOnScreen(run.screenshot(), run.viewport())) {
        if (std::chrono::steady_clock::now() > until) run.fail("the screen did not show the main menu " + what);
        std::this_thread::sleep_for(100ms);
    }
}

TEST(Pointer, MapsToTheShownDesktopPixelAtTwiceTheSize) {
    CourseRun run({.screen = {1600, 1240}});
    waitForWindow(run, 1600, 1200, "at twice the desktop's size");
    checkEdges(run);
}

TEST(Pointer, MapsToTheShownDesktopPixelInAWindowResizedByHand) {
    CourseRun run({.screen = {1280, 1024}});
    run.resizeWindow(1000, 700);
    waitForWindow(run, 1000, 700, "in the resized window");
    checkEdges(run);
}

TEST(Pointer, MapsToTheShownDesktopPixelOnTheFullScreenAndAltEnterComesBack) {
    CourseRun run({.screen = {1280, 1024}, .windowManager = true});
    run.move({400, 100});  // the keys go to the window under the pointer
    run.key("F11");
    waitForWindow(run, 1280, 1024, "on the full screen");
    checkEdges(run);
    run.move({400, 100});
    run.key("alt+Return");
    waitForWindow(run, 800, 600, "back in its window");
}

}  // namespace
}  // namespace e2e
