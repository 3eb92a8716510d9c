// The keyword index: its list's geometry read from the composed pixels, the
// arrows' hold-to-scroll on the free-running timer, the keys, choosing an
// entry and the menu strip.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/text/cp1250.h"
#include "screens/index_entries.h"
#include "screens/uIndeks.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "tests/menus/menu_scenario.h"
#include "toolkit/application.h"

namespace menus_test {
namespace {

// The geometry behind the expected rows: entries are 20 rows high and the first begins at 228, so
// at scroll offset s entry i covers rows 228 + 20i - s to 247 + 20i - s, cut to the box's 232 to
// 510. Entry 14 at offset 0 would be 508 to 527 and shows 508 to 510.
constexpr int kBoxTop = 232;
constexpr int kBoxBottom = 511;  // first row below the box
// A column inside the box where no focus dot falls and the short entries' texts end before.
constexpr int kProbeX = 601;

// Both ends are inclusive. The default, -1 and -1, means no highlighted row was found, so tests
// compare with Rows{} for an entry out of sight.
struct Rows {
    int first = -1;
    int last = -1;
    bool operator==(const Rows&) const = default;
};

// The rows of the box's column that show the selection's highlight, from a
// little above the box to a little below it.
Rows highlightRows(MenuScenario& m) {
    Rows rows;
    // Looking 8 rows past either edge makes a highlight drawn outside the box show up as a `first`
    // below 232 or a `last` above 510. Only the outermost rows are kept, so a gap between them
    // goes unnoticed.
    for (int y = kBoxTop - 8; y < kBoxBottom + 8; ++y) {
        if (m.s.pixel(kProbeX, y) != platform::colors::highlight) continue;
        if (rows.first < 0) rows.first = y;
        rows.last = y;
    }
    return rows;
}

bool anyHighlightInTheBox(MenuScenario& m) {
    const platform::Image box = m.s.screen({272, kBoxTop, 369, kBoxBottom - kBoxTop});
    for (platform::Pixel p : box.pixels())
        if (p == platform::colors::highlight) return true;
    return false;
}

// Selects without raising the click event, to see where the entry stands.
Rows rowsOf(MenuScenario& m, int entry) {
    fIndeks->LB1.setItemIndex(entry);
    const Rows rows = highlightRows(m);
    // The selection is cleared, not restored: a test that needs one after this call has to set it
    // again.
    fIndeks->LB1.setItemIndex(-1);
    return rows;
}

// Holds an arrow down for `hold`, then releases it.
void hold(MenuScenario& m, toolkit::Image& arrow, platform::Duration hold) {
    m.press(arrow.bounds());
    m.s.run(hold);
    m.release(arrow.bounds());
    m.s.run(10ms);
}

TEST(Index, TheEntriesAreTheTableInWindows1250) {
    const std::vector<std::string> entries = indexEntries();
    ASSERT_EQ(entries.size(), 182u);
    EXPECT_EQ(entries[0], platform::utf8ToCp1250("Adres komórki aktywnej"));
    // The list holds Windows-1250 bytes, in which 0x9F is ź.
    EXPECT_EQ(entries[181], "Znajd\x9F");
    EXPECT_EQ(entries[168], "Zapisyanie arkuszy") << "kept as the course spells it";
    // IndexLesson runs parallel to the entries: the same index gives an entry's text and its
    // lesson. 41 and 42 are the two entries that the letter E reaches in the key test below.
    EXPECT_EQ(IndexLesson[0], 18);
    EXPECT_EQ(IndexLesson[41], 3);
    EXPECT_EQ(IndexLesson[42], 2);
    EXPECT_EQ(IndexLesson[181], 58);
    int lesson60 = 0;
    for (int lesson : IndexLesson) {
        EXPECT_GE(lesson, 2);
        EXPECT_LE(lesson, 60);
        lesson60 += lesson == 60;
    }
    EXPECT_EQ(lesson60, 26);
}

TEST(Index, OnOpeningTheWindowShowsTheTopWithNothingSelected) {
    MenuScenario m;
    m.openIndex();
    EXPECT_EQ(fIndeks->LB1.itemIndex(), -1);
    EXPECT_FALSE(anyHighlightInTheBox(m));
    EXPECT_EQ(fIndeks->activeControl(), &fIndeks->LB1) << "the list has the keyboard focus";
    EXPECT_EQ(fIndeks->LB1.items().size(), 182u);
    // The first entry's top 4 pixels lie under the box's upper edge ...
    EXPECT_EQ(rowsOf(m, 0), (Rows{kBoxTop, kBoxTop + 15}));
    EXPECT_EQ(rowsOf(m, 1), (Rows{248, 267}));
    // ... thirteen entries are whole, and the fifteenth shows its top 3 pixels.
    EXPECT_EQ(rowsOf(m, 12), (Rows{468, 487}));
    EXPECT_EQ(rowsOf(m, 14), (Rows{508, 510}));
    // Entry 15 would begin at row 528, below the box.
    EXPECT_EQ(rowsOf(m, 15), Rows{});
}

TEST(Index, OneHundredSixtyEightStepsDownAndBack) {
    MenuScenario m;
    m.openIndex();
    // 168 steps take 11.76 s and at most one tick's wait; held longer, the
    // list stops at the bound.
    hold(m, fIndeks->iDw, 12s);
    // 168 steps of 20 pixels. The bound is what puts entry 181 at 228 + 3620 - 3360 = 488, whole
    // inside the box.
    EXPECT_EQ(fIndeks->ScrollOffset, 3360);
    EXPECT_EQ(rowsOf(m, 181), (Rows{488, 507})) << "Znajdź is the last whole line";
    EXPECT_EQ(m.s.pixel(kProbeX, 509), platform::colors::white) << "below the last entry: the list's ground";
    EXPECT_EQ(rowsOf(m, 180), (Rows{468, 487}));
    // Chosen there by mouse: its lesson is recorded.
    const auto chosen = m.noticeStep([&] { m.s.click({400, 497}); });
    ASSERT_TRUE(chosen.during);
    EXPECT_EQ(chosen.during->lesson, 58);
    EXPECT_EQ(fIndeks->LB1.itemIndex(), 181);
    fIndeks->LB1.setItemIndex(-1);
    // Time enough for several more ticks, which must not move the list past its bound.
    hold(m, fIndeks->iDw, 500ms);
    EXPECT_EQ(fIndeks->ScrollOffset, 3360);
    hold(m, fIndeks->iGw, 12s);
    EXPECT_EQ(fIndeks->ScrollOffset, 0);
    EXPECT_EQ(rowsOf(m, 0), (Rows{kBoxTop, kBoxTop + 15})) << "exactly back at the start";
}

TEST(Index, TheArrowsStepOnTheFreeRunningTimer) {
    struct Case {
        std::string what;
        // With a tick every 70 ms, a press 50 ms before one and held 30 ms ends 20 ms too early:
        // no step. Pressed 20 ms before, the same hold spans one tick. Pressed 35 ms before and
        // held 1000 ms, it meets ticks at 35, 105 and so on to 945 ms, which makes 14; the next
        // would come at 1015 ms.
        platform::Duration pressBeforeTick;  // press this long before a tick
        platform::Duration held;
        int steps;
    };
    const std::vector<Case> cases = {
        {"short click between ticks", 50ms, 30ms, 0},
        {"short click across a tick", 20ms, 30ms, 1},
        {"held for one second", 35ms, 1000ms, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuScenario m;
        m.openIndex();
        // Aims at the tick two periods after the next one due, which leaves room to subtract the
        // lead and still run forward in time.
        m.s.run(fIndeks->Timer1.due() + 140ms - c.pressBeforeTick - m.s.now());
        const View pressed = m.step([&] { m.press(fIndeks->iDw.bounds()); }, c.held);
        EXPECT_EQ(pressed.cue, kKlik);
        const View released = m.step([&] { m.release(fIndeks->iDw.bounds()); }, 500ms);
        EXPECT_EQ(released.cue, kNoCue) << "the release plays no cue";
        // Read 500 ms after the release, so a step taken once the arrow is up would show here too.
        EXPECT_EQ(fIndeks->ScrollOffset, 20 * c.steps);
        if (c.steps == 14) {
            // 14 steps move the list 280 pixels, so entry 14 stands where entry 0 stood, its top 4
            // pixels again under the edge.
            EXPECT_EQ(rowsOf(m, 14), (Rows{kBoxTop, kBoxTop + 15}));
        }
    }
}

TEST(Index, APressShowsThePressedArrowAndTheReleaseReachesItAnywhere) {
    MenuScenario m;
    m.openIndex();
    TfIndeks& x = *fIndeks;
    // Up at the top: the cue and the pressed picture, but no step.
    View v = m.step([&] { m.press(x.iGw.bounds()); }, 300ms);
    EXPECT_EQ(v.cue, kKlik);
    EXPECT_TRUE(x.iG.visible());
    EXPECT_FALSE(x.iGw.visible());
    EXPECT_TRUE(x.UpHeld);
    EXPECT_EQ(x.ScrollOffset, 0);
    v = m.step([&] { m.release(x.iGw.bounds()); });
    EXPECT_TRUE(x.iGw.visible());
    EXPECT_FALSE(x.iG.visible());
    EXPECT_FALSE(x.UpHeld);

    // Down, released far away: the scrolling stops and the normal picture is back.
    m.step([&] { m.press(x.iDw.bounds()); }, 300ms);
    EXPECT_TRUE(x.iD.visible());
    EXPECT_FALSE(x.iDw.visible());
    m.step([&] { m.s.release({400, 100}); });
    EXPECT_TRUE(x.iDw.visible());
    EXPECT_FALSE(x.iD.visible());
    EXPECT_FALSE(x.DownHeld);
    // The offset is read after the release and must be the same 500 ms later, though the timer
    // would have ticked several times. That it is above 0 shows the arrow did scroll while held.
    const int reached = x.ScrollOffset;
    EXPECT_GT(reached, 0);
    m.s.run(500ms);
    EXPECT_EQ(x.ScrollOffset, reached);
    // The pressed picture sits lower right of the normal one.
    EXPECT_EQ(x.iG.bounds(), (platform::Rect{659, 234, 55, 49}));
    EXPECT_EQ(x.iD.bounds(), (platform::Rect{658, 458, 55, 50}));
}

TEST(Index, KeysSoundTheGongStepAndMoveTheSelection) {
    // The rows share one scenario, so each starts from the offset and selection the row before it
    // left; moving or removing a row changes what the later ones should expect. Only the cursor up
    // and down keys change the offset: End selects entry 181 while the list stays at 0.
    struct Row {
        std::string what;
        int key;
        // The Windows-1250 byte the key types, 0 for none; 0x8C is Ś.
        unsigned char character;
        int offset;
        int selected;
        int lesson;  // recorded by a selection; with it comes the notice panel
    };
    const std::vector<Row> rows = {
        {"F1: the gong only", platform::vk::f1, 0, 0, -1, 0},
        {"Delete: the gong only", platform::vk::del, 0, 0, -1, 0},
        {"a letter no entry starts with", 'X', 'x', 0, -1, 0},
        {"cursor down: a step, then the selection", platform::vk::down, 0, 20, 0, 18},
        {"cursor down again", platform::vk::down, 0, 40, 1, 18},
        {"cursor up", platform::vk::up, 0, 20, 0, 18},
        {"cursor up on the first entry: a step, no selection", platform::vk::up, 0, 0, 0, 0},
        {"cursor up at the top: nothing but the gong", platform::vk::up, 0, 0, 0, 0},
        {"E: Ekran po uruchomieniu", 'E', 'e', 0, 41, 3},
        {"E again: EXCEL - uruchamianie", 'E', 'e', 0, 42, 2},
        {"End: Znajdź", platform::vk::end, 0, 0, 181, 58},
        {"Home: Adres komórki aktywnej", platform::vk::home, 0, 0, 0, 18},
        {"cursor right: the next entry, no step", platform::vk::right, 0, 0, 1, 18},
        {"cursor left: back, no step", platform::vk::left, 0, 0, 0, 18},
        {"cursor left on the first entry: the gong only", platform::vk::left, 0, 0, 0, 0},
        {"Ś typed: Średnia arytmetyczna", 'S', 0x8C, 0, 128, 37},
        {"the S key typing no character (Ctrl held): the gong only", 'S', 0, 0, 128, 0},
    };
    MenuScenario m;
    m.openIndex();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Cleared for each row, since neighbouring rows can expect the same lesson: without this,
        // an 18 left by the row before would pass for a new one. 0 is free to mean "nothing
        // recorded" because the table's lessons run from 2 to 60.
        Form1->CurrentLesson = 0;
        if (row.lesson == 0) {
            const View v = m.step([&] { m.s.key(row.key, 0, row.character); });
            EXPECT_EQ(v.cue, kGong);
            EXPECT_EQ(v.top, "fIndeks");
            EXPECT_EQ(v.lesson, 0);
        } else {
            // A selection brings up the notice panel, so the state is taken twice: while the panel
            // is up and after it has closed.
            const auto views = m.noticeStep([&] { m.s.key(row.key, 0, row.character); },
                                            MenuScenario::CloseBy::altZ);
            ASSERT_TRUE(views.during);
            EXPECT_EQ(views.during->top, "fDemo");
            EXPECT_EQ(views.during->cue, kGong);
            EXPECT_EQ(views.during->lesson, row.lesson);
            EXPECT_EQ(views.after.top, "fIndeks") << "closed by Alt+Z";
            EXPECT_EQ(views.after.exist, "fIndeks") << "no lesson opened";
        }
        EXPECT_EQ(fIndeks->ScrollOffset, row.offset);
        // Checked for gong-only rows too: cursor up on the first entry must keep entry 0 selected,
        // though it records no lesson.
        EXPECT_EQ(fIndeks->LB1.itemIndex(), row.selected);
    }
}

TEST(Index, ChoosingAnEntryByMouseRecordsItsLessonAndOpensTheNotice) {
    struct Case {
        std::string what;
        // At offset 0, row 240 lies in entry 0 (232 to 247), and row 509 in the three rows of
        // entry 14 that show.
        int y;  // the row clicked
        int entry;
        int lesson;
    };
    const std::vector<Case> cases = {
        {"Adres komórki aktywnej", 240, 0, 18},
        {"the fifteenth entry's visible top", 509, 14, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuScenario m;
        m.openIndex();
        const auto views = m.noticeStep([&] { m.s.click({400, c.y}); });
        ASSERT_TRUE(views.during);
        EXPECT_EQ(views.during->cue, kGong);
        EXPECT_EQ(views.during->top, "fDemo");
        EXPECT_EQ(views.during->lesson, c.lesson);
        EXPECT_EQ(fIndeks->LB1.itemIndex(), c.entry);
        EXPECT_EQ(views.after.top, "fIndeks");
        EXPECT_EQ(views.after.exist, "fIndeks");
        EXPECT_EQ(views.after.lesson, c.lesson);
        EXPECT_EQ(views.after.cursor, toolkit::Cursor::defaultCursor);
    }
}

TEST(Index, AClickEventWithNothingSelectedRecordsNothingAndOpensNothing) {
    MenuScenario m;
    m.openIndex();
    Form1->CurrentLesson = 7;
    // Starts as true so that the test fails if the callback below never runs.
    bool noticeShown = true;
    const View v = m.step([&] {
        // Calls the handler from within the running loop and looks for the panel as soon as it
        // returns.
        m.s.at(0ms, [&] {
            fIndeks->LB1Click(fIndeks->LB1);
            noticeShown = fDemo->visible();
        });
    });
    EXPECT_FALSE(noticeShown);
    EXPECT_EQ(v.lesson, 7);
    EXPECT_EQ(v.top, "fIndeks");
    EXPECT_EQ(v.cue, kGong);
}

TEST(Index, TheMenuStrip) {
    struct Case {
        std::string what;
        // A pointer to member, because every scenario opens its own fIndeks; it is applied to the
        // form once that is open.
        toolkit::Shape TfIndeks::* hotspot;
        std::string releaseCue;
        bool notice;
        std::string exist;
        std::string top;
    };
    const std::vector<Case> cases = {
        {"INDEKS does nothing", &TfIndeks::sIndeks, kNoCue, false, "fIndeks", "fIndeks"},
        {"POMOC", &TfIndeks::sPomoc, kKlik, true, "fIndeks", "fIndeks"},
        {"QUIZ", &TfIndeks::sQuiz, kKlik, true, "fIndeks", "fIndeks"},
        {"TEMATY", &TfIndeks::sTematy, kKlik, false, "", "Form1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuScenario m;
        m.openIndex();
        const platform::Rect r = (fIndeks->*c.hotspot).bounds();
        const View pressed = m.step([&] { m.press(r); });
        EXPECT_EQ(pressed.cue, kNoCue) << "the strip's cues sound on release";
        if (c.notice) {
            // The panel opens on the release, so the release itself is the action watched for the
            // notice.
            const auto views = m.noticeStep([&] { m.release(r); });
            ASSERT_TRUE(views.during);
            EXPECT_EQ(views.during->cue, c.releaseCue);
            EXPECT_EQ(views.during->top, "fDemo");
            EXPECT_EQ(views.after.top, c.top);
            continue;
        }
        const View released = m.step([&] { m.release(r); });
        EXPECT_EQ(released.cue, c.releaseCue);
        // After TEMATY the list of existing screens is empty: the index is gone, not just hidden,
        // and the main menu is on top.
        EXPECT_EQ(released.exist, c.exist);
        EXPECT_EQ(released.top, c.top);
    }
}

TEST(Index, OpeningAgainStartsAtTheTop) {
    MenuScenario m;
    m.openIndex();
    hold(m, fIndeks->iDw, 1s);
    // Leaves both a scrolled list and a selection behind, so that either one surviving into the
    // next opening would be seen.
    fIndeks->LB1.setItemIndex(20);
    ASSERT_GT(fIndeks->ScrollOffset, 0);
    m.click(fIndeks->sTematy.bounds());
    m.s.run(100ms);
    // Closing resets the global pointer, so the checks below must read fIndeks afresh after the
    // second opening.
    ASSERT_EQ(fIndeks, nullptr);
    m.openIndex();
    EXPECT_EQ(fIndeks->ScrollOffset, 0);
    EXPECT_EQ(fIndeks->LB1.itemIndex(), -1);
    EXPECT_FALSE(anyHighlightInTheBox(m));
    EXPECT_EQ(rowsOf(m, 0), (Rows{kBoxTop, kBoxTop + 15}));
}

}  // namespace
}  // namespace menus_test
