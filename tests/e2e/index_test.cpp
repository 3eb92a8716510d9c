// The keyword index: scrolled by holding its down arrow, an entry chosen with
// the mouse; the keys as a user types them (function keys, punctuation, the
// keypad, a Polish letter with Alt Gr); a second button pressed while the
// arrow is held, and a double click.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/e2e/child_process.h"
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

// Opens the index from the main menu and waits until it stands at the top, nothing selected.
Image openIndex(CourseRun& run, const ReferenceSound& klik) {
    const std::uint64_t mark = run.audio().frames();
    run.click({69, 74});
    run.waitForSound(klik, mark);
    return run.waitForDesktop("the keyword index, at the top, nothing selected", [](const Image& d) {
        return shows(d, CourseScreen::index) && arrowShows(d, "index_down", {656, 456}, {656, 456, 55, 50}) &&
               selectedRows(d, kBox.top, kBox.bottom()) == 0;
    });
}

void closeNotice(CourseRun& run) {
    run.click({109 + 496 + 37, 117 + 324 + 12});
    run.waitForDesktop("the index again", [](const Image& d) { return shows(d, CourseScreen::index) && !showsNotice(d); });
}

TEST(KeywordIndex, EveryKeyGivesTheGongTheKeypadScrollsAndAPolishLetterSelects) {
    CourseRun run;
    const ReferenceSound klik = referenceSound(mediaFolder() / "klik.wav");
    const ReferenceSound gong = referenceSound(mediaFolder() / "gong.wav");
    // A Polish keyboard: Alt Gr and Shift and S type Ś.
    ChildOptions xkb;
    xkb.environment["DISPLAY"] = run.display();
    ASSERT_EQ(runToEnd({"setxkbmap", "pl"}, xkb, 30s), 0) << "setxkbmap (x11-xkb-utils) could not set the layout";
    const Image start = openIndex(run, klik);

    // Keys that move nothing: the gong, and neither a step nor a selection.
    for (const char* key : {"F5", "Insert", "Delete", "comma", "KP_Divide", "bracketleft"}) {
        SCOPED_TRACE(key);
        const std::uint64_t mark = run.audio().frames();
        run.key(key);
        run.waitForSound(gong, mark);
    }
    std::this_thread::sleep_for(300ms);
    const Image still = run.desktop();
    EXPECT_EQ(entriesMoved(start, still), 0);
    EXPECT_FALSE(showsNotice(still));
    EXPECT_EQ(selectedRows(still, kBox.top, kBox.bottom()), 0);

    // The keypad's down arrow (Num Lock off) as the cursor key: the gong and a
    // step, then the list's own move of the selection, which opens the notice.
    std::uint64_t mark = run.audio().frames();
    run.key("KP_Down");
    run.waitForSound(gong, mark);
    run.waitForDesktop("the notice after the keypad's down arrow", [](const Image& d) { return showsNotice(d); });
    closeNotice(run);
    EXPECT_EQ(entriesMoved(start, run.desktop()), 1) << "the keypad's down arrow did not take one step";

    // Ś typed with Alt Gr selects "Średnia arytmetyczna": the notice opens.
    // Typed again it finds no other entry beginning with Ś: the gong alone.
    // S is another letter: it moves on to "Schowek".
    mark = run.audio().frames();
    run.key("ISO_Level3_Shift+shift+s");
    run.waitForSound(gong, mark);
    run.waitForDesktop("the notice after Ś", [](const Image& d) { return showsNotice(d); });
    closeNotice(run);
    mark = run.audio().frames();
    run.key("ISO_Level3_Shift+shift+s");
    run.waitForSound(gong, mark);
    std::this_thread::sleep_for(700ms);
    EXPECT_FALSE(showsNotice(run.desktop())) << "Ś typed again moved the selection: it was not taken for Ś";
    mark = run.audio().frames();
    run.key("shift+s");
    run.waitForSound(gong, mark);
    run.waitForDesktop("the notice after S", [](const Image& d) { return showsNotice(d); });
    closeNotice(run);

    // With Num Lock on, the keypad's 2 is a digit: the gong, and no step.
    const Image before = run.desktop();
    // (By its key code: asked for KP_2 by name, xdotool would press Num Lock once more.)
    for (const char* key : {"Num_Lock", "88"}) {
        SCOPED_TRACE(key);
        mark = run.audio().frames();
        run.key(key);
        run.waitForSound(gong, mark);
    }
    std::this_thread::sleep_for(700ms);
    const Image digit = run.desktop();
    EXPECT_EQ(entriesMoved(before, digit), 0) << "the keypad's 2 stepped with Num Lock on";
    EXPECT_FALSE(showsNotice(digit));
}

TEST(KeywordIndex, ASecondButtonWhileTheArrowIsHeldLeavesTheArrowItsRelease) {
    CourseRun run;
    const ReferenceSound klik = referenceSound(mediaFolder() / "klik.wav");
    const Image start = openIndex(run, klik);

    // The down arrow held with the left button; the right button pressed and
    // released on TEMATY meanwhile; the left button released away from both.
    run.press({683, 481});
    const Image startBox = start.copy(kBox);
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (run.peek(kBox) == startBox) {
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "the list does not move while the down arrow is held";
        std::this_thread::sleep_for(5ms);
    }
    run.press({69, 33}, 3);
    run.release({69, 33}, 3);
    run.release({500, 100});
    const Image stopped = run.waitForDesktop("the down arrow up again, on the index", [](const Image& d) {
        return shows(d, CourseScreen::index) && arrowShows(d, "index_down", {656, 456}, {656, 456, 55, 50});
    });
    std::this_thread::sleep_for(500ms);
    const Image later = run.desktop();
    EXPECT_EQ(later.copy(kBox), stopped.copy(kBox)) << "the list kept scrolling after the release";
    EXPECT_TRUE(shows(later, CourseScreen::index)) << "TEMATY acted on the right button";

    // A double click on the arrow: two presses, each with its click cue.
    const std::uint64_t mark = run.audio().frames();
    run.move({683, 481});
    ChildOptions o;
    o.environment["DISPLAY"] = run.display();
    ASSERT_EQ(runToEnd({"xdotool", "click", "--repeat", "2", "--delay", "200", "1"}, o, 30s), 0);
    const SoundMatch first = run.waitForSound(klik, mark);
    run.waitForSound(klik, first.frame + 4800);
    run.waitForDesktop("the down arrow up again", [](const Image& d) {
        return arrowShows(d, "index_down", {656, 456}, {656, 456, 55, 50});
    });
}

}  // namespace
}  // namespace e2e
