// The navigator on the whole course: which screens exist, are shown and are
// on top after each operation, once the deferred destructions have run, with
// the cue asked for, the cursor, the current lesson and presentation mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "screens/uIndeks.h"
#include "screens/uS1.h"
#include "screens/uS1L1.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "tests/menus/menu_scenario.h"
#include "toolkit/application.h"
#include "toolkit/picture.h"

namespace menus_test {
namespace {

using toolkit::Cursor;

bool samePicture(const toolkit::Picture& a, const toolkit::Picture& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::ranges::equal(a.image().pixels(), b.image().pixels());
}

struct Row {
    std::string what;
    std::function<void(MenuScenario&)> act;  // queues input, or calls the navigator
    bool direct;                              // act is a navigator call to run inside the loop
    std::string cue;
    std::string exist;
    std::string top;
    Cursor cursor;
    int lesson;
    int extraWindows;  // windows beyond those of the start, once destructions have run
};

void runRows(MenuScenario& m, const std::vector<Row>& rows) {
    const std::size_t base = m.view().windows;
    for (const Row& row : rows) {
        const View v = row.direct ? m.call([&] { row.act(m); }) : m.step([&] { row.act(m); });
        SCOPED_TRACE(row.what + ": " + describe(v));
        EXPECT_EQ(v.cue, row.cue);
        EXPECT_EQ(v.exist, row.exist);
        EXPECT_EQ(v.top, row.top);
        EXPECT_EQ(v.cursor, row.cursor);
        EXPECT_EQ(v.lesson, row.lesson);
        EXPECT_EQ(v.windows, base + static_cast<std::size_t>(row.extraWindows));
    }
}

TEST(Navigator, FromTheMenuThroughTheChapterToTheLessonsAndBack) {
    MenuScenario m;
    const Cursor arrow = Cursor::defaultCursor;
    runRows(m, {
        {"press on the first section", [](MenuScenario& x) { x.press(Form1->sSekcja1.bounds()); }, false, kKlik, "",
         "Form1", arrow, 0, 0},
        {"release: ShowSectionScreen(4)", [](MenuScenario& x) { x.release(Form1->sSekcja1.bounds()); }, false,
         kNoCue, "fS1", "fS1", arrow, 0, 1},
        {"first chapter: ShowSectionScreen(7) from fS1", [](MenuScenario& x) { x.click(fS1->Shape2.bounds()); },
         false, kKlik, "fS1L1", "fS1L1", arrow, 0, 1},
        {"press on JAK ZACZĄĆ", [](MenuScenario& x) { x.press(fS1L1->Shape3.bounds()); }, false, kGong, "fS1L1",
         "fS1L1", arrow, 0, 1},
        {"release: StartLesson(1) leaves the chapter open beneath",
         [](MenuScenario& x) { x.release(fS1L1->Shape3.bounds()); }, false, kNoCue, "fS1L1 fVideo", "fVideo", arrow,
         1, 2},
        {"NextLesson on lesson 1", [](MenuScenario&) { Form1->NextLesson(); }, true, kNoCue, "fS1L1 fVideo",
         "fVideo", arrow, 2, 2},
        {"NextLesson on lesson 2 opens the tour", [](MenuScenario&) { Form1->NextLesson(); }, true,
         "c:\\Program Files\\Wirsk\\Excel\\3.wav", "fS1L1 fTrzecia", "fTrzecia", arrow, 3, 2},
        {"PreviousLesson on lesson 3", [](MenuScenario&) { Form1->PreviousLesson(); }, true, kNoCue,
         "fS1L1 fVideo", "fVideo", arrow, 2, 2},
        {"RepeatLesson", [](MenuScenario&) { Form1->RepeatLesson(); }, true, kNoCue, "fS1L1 fVideo", "fVideo", arrow,
         2, 2},
        {"ReturnToMenu closes the chapter too", [](MenuScenario&) { Form1->ReturnToMenu(); }, true, kNoCue, "",
         "Form1", arrow, 2, 0},
    });
}

TEST(Navigator, TheWholePathByMouse) {
    MenuScenario m;
    const Cursor arrow = Cursor::defaultCursor;
    runRows(m, {
        {"first section", [](MenuScenario& x) { x.click(Form1->sSekcja1.bounds()); }, false, kKlik, "fS1", "fS1",
         arrow, 0, 1},
        {"first chapter", [](MenuScenario& x) { x.click(fS1->Shape2.bounds()); }, false, kKlik, "fS1L1", "fS1L1",
         arrow, 0, 1},
        {"JAK ZACZĄĆ", [](MenuScenario& x) { x.click(fS1L1->Shape3.bounds()); }, false, kGong, "fS1L1 fVideo",
         "fVideo", arrow, 1, 2},
        {"MENU on the lesson", [](MenuScenario& x) { x.click(fVideo->Shape1.bounds()); }, false, kKlik, "", "Form1",
         arrow, 1, 0},
    });
}

TEST(Navigator, OpenLessonSetsUpTheLessonScreen) {
    MenuScenario m;
    m.call([] { Form1->OpenLesson(1); });
    ASSERT_NE(fVideo, nullptr);
    EXPECT_EQ(Form1->CurrentLesson, 1);
    EXPECT_FALSE(fVideo->iTemat.visible()) << "lesson 1 has no title picture";
    EXPECT_EQ(fVideo->MP1.fileName(), "C:\\Program Files\\Wirsk\\Excel\\1.avi");
    EXPECT_EQ(fVideo->MP1.mode(), toolkit::MediaMode::playing);
    EXPECT_TRUE(fVideo->iPauza.visible());
    EXPECT_FALSE(fVideo->s1.visible());
    EXPECT_TRUE(fVideo->visible());
    EXPECT_EQ(m.topName(), "fVideo");

    // Lesson 2 shows 2.bmp from the media folder in the title band.
    m.call([] { Form1->StartLesson(2); });
    ASSERT_NE(fVideo, nullptr);
    EXPECT_EQ(fVideo->MP1.fileName(), "C:\\Program Files\\Wirsk\\Excel\\2.avi");
    EXPECT_TRUE(fVideo->iTemat.visible());
    const toolkit::Picture band = toolkit::Picture::fromFile("C:\\Program Files\\Wirsk\\Excel\\2.bmp");
    ASSERT_FALSE(fVideo->iTemat.picture().empty());
    EXPECT_TRUE(samePicture(fVideo->iTemat.picture(), band));

    // Lesson 3 is the tour: the same band, no player.
    m.call([] { Form1->StartLesson(3); });
    EXPECT_EQ(fVideo, nullptr);
    ASSERT_NE(fTrzecia, nullptr);
    EXPECT_TRUE(fTrzecia->iTemat.visible());
    EXPECT_TRUE(samePicture(fTrzecia->iTemat.picture(), band));
    EXPECT_TRUE(fTrzecia->iPauza.visible());
    EXPECT_EQ(m.topName(), "fTrzecia");
}

TEST(Navigator, ARepeatedLessonIsAFreshScreenAndTheOldOneGoesAfterTheHandler) {
    MenuScenario m;
    m.call([] { Form1->StartLesson(1); });
    TfVideo* old = fVideo;
    ASSERT_NE(old, nullptr);
    bool oldAliveDuring = false;
    m.call([&] {
        Form1->RepeatLesson();
        oldAliveDuring = m.s.app().owns(old);
    });
    EXPECT_TRUE(oldAliveDuring) << "the released screen lingers until the handler returns";
    ASSERT_NE(fVideo, nullptr);
    EXPECT_NE(fVideo, old);
    EXPECT_FALSE(m.s.app().owns(old));
    EXPECT_EQ(Form1->CurrentLesson, 1);
    EXPECT_EQ(fVideo->MP1.mode(), toolkit::MediaMode::playing);
}

TEST(Navigator, SectionScreensByCode) {
    MenuScenario m;
    // Closing with nothing open only turns the cursor into the hourglass.
    View v = m.call([] { Form1->CloseSectionScreens(0); });
    EXPECT_EQ(v.exist, "");
    EXPECT_EQ(v.cursor, Cursor::hourglass);
    EXPECT_EQ(v.top, "Form1");

    // An unknown code closes everything, shows nothing and leaves the hourglass.
    m.call([] { Form1->FormActivate(); });
    v = m.call([] { Form1->ShowSectionScreen(5); });
    EXPECT_EQ(v.exist, "");
    EXPECT_EQ(v.cursor, Cursor::hourglass);

    // Each code opens its screen, with the cursor reset by its show handler.
    for (auto [code, name] : {std::pair{2, "fIndeks"}, std::pair{4, "fS1"}, std::pair{7, "fS1L1"}}) {
        v = m.call([code = code] { Form1->ShowSectionScreen(code); });
        EXPECT_EQ(v.exist, name) << code;
        EXPECT_EQ(v.top, name) << code;
        EXPECT_EQ(v.cursor, Cursor::defaultCursor) << code;
    }

    // Asked for the screen that is open, the closing instance is still
    // referenced: it is shown, then destroyed after the handler.
    TfS1L1* open = fS1L1;
    TfS1L1* shownInstance = nullptr;
    v = m.call([&] {
        Form1->ShowSectionScreen(7);
        shownInstance = fS1L1;
    });
    EXPECT_EQ(shownInstance, open);
    EXPECT_FALSE(m.s.app().owns(open));
    EXPECT_EQ(v.exist, "");
    EXPECT_EQ(v.top, "Form1");

    // CloseSectionScreens keeps the screen of its argument.
    m.call([] { Form1->ShowSectionScreen(4); });
    v = m.call([] { Form1->CloseSectionScreens(4); });
    EXPECT_EQ(v.exist, "fS1");
    v = m.call([] { Form1->CloseSectionScreens(0); });
    EXPECT_EQ(v.exist, "");
    EXPECT_EQ(v.cursor, Cursor::defaultCursor) << "the main screen active again resets the cursor";
}

TEST(Navigator, ALessonRecordedByTheIndexIsWhereRepeatNextAndPreviousStart) {
    struct Case {
        int entry;  // chosen in the index
        int recorded;
        std::function<void()> operation;
        int opened;
        std::string screen;
    };
    const std::vector<Case> cases = {
        {42, 2, [] { Form1->RepeatLesson(); }, 2, "fVideo"},   // "EXCEL - uruchamianie"
        {42, 2, [] { Form1->NextLesson(); }, 3, "fTrzecia"},
        {41, 3, [] { Form1->PreviousLesson(); }, 2, "fVideo"},  // "Ekran po uruchomieniu"
    };
    for (const Case& c : cases) {
        MenuScenario m;
        m.openIndex();
        // The pick records the lesson and opens nothing but the notice panel.
        const auto pick = m.noticeStep([&] {
            m.s.at(0ms, [&] {
                fIndeks->LB1.setItemIndex(c.entry);
                fIndeks->LB1Click(fIndeks->LB1);
            });
        });
        ASSERT_TRUE(pick.during);
        EXPECT_EQ(pick.during->top, "fDemo");
        EXPECT_EQ(pick.after.lesson, c.recorded);
        EXPECT_EQ(pick.after.exist, "fIndeks");
        const View v = m.call(c.operation);
        EXPECT_EQ(v.lesson, c.opened) << c.entry;
        EXPECT_EQ(v.top, c.screen) << c.entry;
        EXPECT_EQ(v.exist, "fIndeks " + c.screen) << "the index stays open beneath";
    }
}

TEST(Navigator, TitlePictureTable) {
    MenuScenario m;
    const std::set<int> none = {1, 6, 7, 16, 17, 35, 36, 40, 41, 48, 49, 55, 56, 61};
    std::set<int> distinct;
    for (int lesson = 1; lesson <= 61; ++lesson) {
        const int picture = Form1->TitlePicture[lesson];
        if (none.count(lesson)) {
            EXPECT_EQ(picture, 0) << lesson;
            continue;
        }
        // A shared picture carries the number of the first lesson that shows it,
        // and the lessons that share it are consecutive.
        EXPECT_GT(picture, 0) << lesson;
        EXPECT_LE(picture, lesson) << lesson;
        EXPECT_EQ(Form1->TitlePicture[picture], picture) << lesson;
        for (int between = picture; between < lesson; ++between)
            EXPECT_EQ(Form1->TitlePicture[between], picture) << lesson;
        distinct.insert(picture);
    }
    EXPECT_EQ(distinct.size(), 24u);
    EXPECT_EQ(Form1->TitlePicture[2], 2);
    EXPECT_EQ(Form1->TitlePicture[3], 2);
    EXPECT_EQ(Form1->TitlePicture[12], 9);
    EXPECT_EQ(Form1->TitlePicture[59], 57);
    EXPECT_EQ(Form1->TitlePicture[0], 0);
    EXPECT_EQ(Form1->TitlePicture[62], 0);

    Form1->PlayMode = true;
    Form1->InitTitleTable();
    EXPECT_FALSE(Form1->PlayMode);
}

TEST(Navigator, AFailingOpenStopsAtItsStepAndLeavesWhatStands) {
    EmptyFolder empty;
    MenuScenario m(empty.path());
    // The title picture 2.bmp is missing: the error report comes up (closed
    // here by Escape) and the operation ends at that step.
    std::optional<Cursor> duringReport;
    std::string report;
    const auto readReport = [&] {
        if (auto* box = dynamic_cast<toolkit::Form*>(m.s.app().desktop().modal()))
            report = testing_support::describeBox(*box);
    };
    // The report in whole: the course's name of the file, why, and where it was looked for.
    const auto missing = [&](const char* name) {
        return "MessageBox \"Wirsk Excel - Demo\" Nie można otworzyć pliku „C:\\Program Files\\Wirsk\\Excel\\" +
               std::string(name) + "”: nie ma takiego pliku. Na tym komputerze program szuka go jako „" +
               (empty.path() / name).string() + "”: umieść tam ten plik.";
    };
    const View v = m.call([&] {
        m.s.at(0ms, [&] {
            duringReport = m.s.app().cursor();
            readReport();
        });
        m.s.key(platform::vk::escape);
        Form1->StartLesson(2);
    });
    EXPECT_EQ(v.lesson, 2);
    EXPECT_EQ(v.exist, "fVideo");
    ASSERT_NE(fVideo, nullptr);
    EXPECT_FALSE(fVideo->visible());
    EXPECT_EQ(fVideo->MP1.fileName(), "") << "the steps after the title were not taken";
    EXPECT_EQ(duringReport, Cursor::hourglass) << "the operation left the hourglass";
    // Closing the report makes the main screen active again, which resets the cursor.
    EXPECT_EQ(v.cursor, Cursor::defaultCursor);
    EXPECT_EQ(v.top, "Form1");
    EXPECT_EQ(report, missing("2.bmp"));

    // The video missing: the screen exists, hidden, with its title band hidden.
    report.clear();
    const View again = m.call([&] {
        m.s.at(0ms, readReport);
        m.s.key(platform::vk::escape);
        Form1->StartLesson(1);
    });
    EXPECT_EQ(again.lesson, 1);
    ASSERT_NE(fVideo, nullptr);
    EXPECT_FALSE(fVideo->visible());
    EXPECT_FALSE(fVideo->iTemat.visible());
    EXPECT_EQ(fVideo->MP1.fileName(), "C:\\Program Files\\Wirsk\\Excel\\1.avi");
    EXPECT_EQ(fVideo->MP1.mode(), toolkit::MediaMode::notReady);
    EXPECT_EQ(report, missing("1.avi"));
    EXPECT_EQ(again.windows, v.windows) << "the first failed screen was released";
}

}  // namespace
}  // namespace menus_test
