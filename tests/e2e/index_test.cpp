// The keyword index: scrolled by holding its down arrow, an entry chosen with
// the mouse.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

using platform::Image;
using platform::Rect;

constexpr Rect kBox{272, 232, 369, 279};  // the scroll box that shows the list
constexpr int kItem = 20;                 // the list's item height

// How many whole entries the list in `now` has moved up against `before`,
// if the two views overlap by at least one entry; 0 for no move.
std::optional<int> entriesMoved(const Image& before, const Image& now) {
    for (int k = 0; k * kItem < kBox.height - kItem; ++k) {
        bool same = true;
        for (int y = kBox.top; same && y + k * kItem < kBox.bottom(); ++y)
            for (int x = kBox.left; same && x < kBox.right(); ++x) same = now.at(x, y) == before.at(x, y + k * kItem);
        if (same) return k;
    }
    return std::nullopt;
}

bool arrowShows(const Image& d, const char* name, platform::Point at, Rect area) {
    return mismatches(d, picture(name), at, area) == 0;
}

// Rows of the box whose selection colour shows in the list's left margin.
// The margin is read, not the whole row: the white lettering of a long entry
// covers much of a selected row, and the focus frame dots every other pixel of
// its first and last rows (from the first column on), so the second column is
// the one that is highlight on every row of a selected entry.
int selectedRows(const Image& d, int top, int bottom) {
    int rows = 0;
    for (int y = std::max(top, kBox.top); y < std::min(bottom, kBox.bottom()); ++y)
        rows += (d.at(kBox.left + 1, y) & 0xFFFFFFu) == (platform::colors::highlight & 0xFFFFFFu);
    return rows;
}

TEST(KeywordIndex, ScrollsWhileTheArrowIsHeldAndAnEntryChosenOpensTheNotice) {
    CourseRun run;
    const ReferenceSound klik = referenceSound(mediaFolder() / "klik.wav");
    const ReferenceSound gong = referenceSound(mediaFolder() / "gong.wav");

    std::uint64_t mark = run.audio().frames();
    run.click({69, 74});
    run.waitForSound(klik, mark);
    const Image start = run.waitForDesktop("the keyword index, at the top, nothing selected", [](const Image& d) {
        return shows(d, CourseScreen::index) && arrowShows(d, "index_down", {656, 456}, {656, 456, 55, 50}) &&
               selectedRows(d, kBox.top, kBox.bottom()) == 0;
    });

    // Held down, the arrow shows its pressed picture and the list moves up
    // entry by entry until the button comes up; the button comes up as soon
    // as the list is seen to move, so that the two views still overlap.
    mark = run.audio().frames();
    run.press({683, 481});
    const Image startBox = start.copy(kBox);
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (run.peek(kBox) == startBox) {
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "the list does not move while the down arrow is held";
        std::this_thread::sleep_for(5ms);
    }
    const Image held = run.desktop();
    EXPECT_TRUE(arrowShows(held, "index_down_pressed", {658, 458}, {658, 458, 55, 50}))
        << "the pressed picture is not shown while the arrow is held";
    run.waitForSound(klik, mark);
    // Released away from the arrow: the release still reaches it.
    run.release({500, 100});
    const Image stopped = run.waitForDesktop("the down arrow up again", [](const Image& d) {
        return arrowShows(d, "index_down", {656, 456}, {656, 456, 55, 50});
    });
    const std::optional<int> moved = entriesMoved(start, stopped);
    ASSERT_TRUE(moved.has_value()) << "the list did not move by whole entries (or by more than the box shows)";
    EXPECT_GE(*moved, 1);
    EXPECT_TRUE(shows(stopped, CourseScreen::index));

    // Choosing an entry: the gong, the notice panel; the entry stays selected.
    const int listTop = kBox.top - 4 - *moved * kItem;  // the list's top edge on the desktop
    const int entry = (kBox.top + 100 - listTop) / kItem;
    const int rowTop = listTop + entry * kItem;
    mark = run.audio().frames();
    run.click({400, rowTop + kItem / 2});
    run.waitForSound(gong, mark);
    run.waitForDesktop("the notice panel over the index", [](const Image& d) { return showsNotice(d); });
    run.click({109 + 496 + 37, 117 + 324 + 12});
    const Image chosen = run.waitForDesktop("the index again, with the entry selected", [&](const Image& d) {
        return shows(d, CourseScreen::index) && !showsNotice(d) && selectedRows(d, rowTop, rowTop + kItem) >= kItem - 2;
    });
    EXPECT_EQ(selectedRows(chosen, kBox.top, kBox.bottom()), selectedRows(chosen, rowTop, rowTop + kItem))
        << "more than one entry is selected";
}

}  // namespace
}  // namespace e2e
