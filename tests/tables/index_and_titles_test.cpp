// The keyword index's 182 entries with their lessons, and the title picture of
// each of the 61 lessons, compared whole with their tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp1250.h"
#include "platform/text/font_renderer.h"
#include "toolkit/text.h"
#include "screens/index_entries.h"
#include "screens/uIndeks.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "tests/support/course_scenario.h"
#include "tests/support/index_table.h"
#include "tests/support/title_pictures.h"

namespace {

using namespace std::chrono_literals;
using course_tables::kIndexEntries;

TEST(IndexTable, TheListHoldsTheTablesEntriesInItsOrder) {
    testing_support::CourseScenario s;
    s.start();
    // Section 2 brings up the index screen. The run comes before the null check so that what the
    // call queued is done, and the ASSERT ends the test before a null fIndeks could be read.
    Form1->ShowSectionScreen(2);
    s.run();
    ASSERT_NE(fIndeks, nullptr);
    std::vector<std::string> expected;
    // The table's text is UTF-8 while the list holds CP1250 bytes, so each entry is converted
    // before the two are compared byte for byte.
    for (const auto& entry : kIndexEntries) expected.push_back(platform::utf8ToCp1250(entry.text));
    EXPECT_EQ(fIndeks->LB1.items(), expected);
}

// Every entry, measured with the font the list draws it with, fits the box
// that shows the list (its text begins 2 pixels in), and the face keeps the
// list's height: 16-pixel characters on 20-pixel rows.
TEST(IndexTable, EveryEntryFitsTheListsBoxInTheListsFont) {
    testing_support::CourseScenario s;
    s.start();
    Form1->ShowSectionScreen(2);
    s.run();
    ASSERT_NE(fIndeks, nullptr);
    const toolkit::Font& font = fIndeks->LB1.font();
    EXPECT_EQ(font.face().pixelHeight, 16);
    // With the box 369 wide, as asserted next, an entry may measure at most 367 pixels.
    const int room = fIndeks->SB1.width() - 2;
    ASSERT_EQ(fIndeks->SB1.width(), 369);
    // Without this count an empty or shortened list would pass the loop below, which measures only
    // what the list holds.
    ASSERT_EQ(fIndeks->LB1.items().size(), kIndexEntries.size());
    for (const std::string& entry : fIndeks->LB1.items()) {
        const platform::TextSize size = toolkit::measureText(entry, font);
        EXPECT_LE(size.width, room) << platform::cp1250ToUtf8(entry) << " in " << platform::fontFileFor(font.face());
        EXPECT_LE(size.height, 20) << platform::cp1250ToUtf8(entry);
    }
}

TEST(IndexTable, ChoosingEachEntryRecordsItsLesson) {
    testing_support::CourseScenario s;
    s.start();
    Form1->ShowSectionScreen(2);
    s.run();
    ASSERT_NE(fIndeks, nullptr);
    std::vector<int> recorded, expected;
    for (int p = 0; p < static_cast<int>(kIndexEntries.size()); ++p) {
        expected.push_back(kIndexEntries[p].lesson);
        // Cleared for each entry, so that a click recording nothing reads back as 0 and not as the
        // lesson of the entry before.
        Form1->CurrentLesson = 0;
        bool noticeShown = false;
        // Both steps are queued before the run: the click at 0 ms has to bring up the modal
        // notice, and the step at 10 ms sees it and closes it, leaving the list free for the next
        // entry. The run of 20 ms covers both within this pass of the loop, while noticeShown,
        // captured by reference, still exists.
        s.at(0ms, [&, p] {
            fIndeks->LB1.setItemIndex(p);
            fIndeks->LB1Click(fIndeks->LB1);
        });
        s.at(10ms, [&] {
            noticeShown = fDemo->visible() && fDemo->modal();
            fDemo->close();
        });
        s.run(20ms);
        EXPECT_TRUE(noticeShown) << p;
        recorded.push_back(Form1->CurrentLesson);
    }
    EXPECT_EQ(recorded, expected);
    // The lesson array is also compared directly, so a surplus or missing element fails even if
    // every click recorded the right lesson.
    std::vector<int> table(IndexLesson.begin(), IndexLesson.end());
    EXPECT_EQ(table, expected);
}

TEST(TitlePictureTable, EachLessonsPictureIsTheTables) {
    testing_support::CourseScenario s;
    s.start();
    const auto expected = course_tables::titlePictures();
    std::vector<int> pictures;
    // TitlePicture is indexed by the lesson number itself, the expected array from 0: lesson 9 is
    // TitlePicture[9] against expected[8], and both should give 9.
    for (int lesson = 1; lesson <= 61; ++lesson) pictures.push_back(Form1->TitlePicture[lesson]);
    EXPECT_EQ(pictures, std::vector<int>(expected.begin(), expected.end()));
}

}  // namespace
