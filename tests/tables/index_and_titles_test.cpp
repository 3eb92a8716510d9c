// The keyword index's 182 entries with their lessons, and the title picture of
// each of the 61 lessons, compared whole with their tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp1250.h"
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
    Form1->ShowSectionScreen(2);
    s.run();
    ASSERT_NE(fIndeks, nullptr);
    std::vector<std::string> expected;
    for (const auto& entry : kIndexEntries) expected.push_back(platform::utf8ToCp1250(entry.text));
    EXPECT_EQ(fIndeks->LB1.items(), expected);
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
        Form1->CurrentLesson = 0;
        bool noticeShown = false;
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
    std::vector<int> table(IndexLesson.begin(), IndexLesson.end());
    EXPECT_EQ(table, expected);
}

TEST(TitlePictureTable, EachLessonsPictureIsTheTables) {
    testing_support::CourseScenario s;
    s.start();
    const auto expected = course_tables::titlePictures();
    std::vector<int> pictures;
    for (int lesson = 1; lesson <= 61; ++lesson) pictures.push_back(Form1->TitlePicture[lesson]);
    EXPECT_EQ(pictures, std::vector<int>(expected.begin(), expected.end()));
}

}  // namespace
