// LaunchFile: the program started by the exact name it is given, its texts
// bounded by its buffers, the shell's message for a name that cannot be
// started, and the spreadsheet program the course registers for "EXCEL.EXE".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/FmxUtils.h"
#include "platform/shell/launcher.h"
#include "platform/text/cp1250.h"
#include "tests/lessons/stub_programs.h"
#include "tests/support/scenario.h"
#include "toolkit/form.h"
#include "toolkit/label.h"

namespace lesson_tests {
namespace {

using namespace std::chrono_literals;

class LaunchFileTest : public ::testing::Test {
protected:
    void SetUp() override { s.app().setTitle("Wirsk Excel - Demo"); }
    // The registration is made through a free function and not held by the fixture, so it is
    // emptied after each test; otherwise a later test would find the programs registered by an
    // earlier one.
    void TearDown() override { platform::shell::registerApplication("EXCEL.EXE", {}); }

    // The text and caption of the modal box up at `after`, which is then closed.
    struct Box {
        bool shown = false;
        std::string caption;
        std::string text;
    };
    // Call this before the launch that brings up the box, since the closing has to happen while
    // that call is still waiting on it. The box is filled in through a reference and must outlive
    // the scheduled moment. With no modal form up by then, it stays as it was and `shown` remains
    // false.
    void closeBoxAt(platform::Duration after, Box& box) {
        s.at(after, [this, &box] {
            auto* form = dynamic_cast<toolkit::Form*>(s.app().desktop().modal());
            if (!form) return;
            box.shown = true;
            box.caption = platform::cp1250ToUtf8(form->caption());
            // Label captions are joined with single spaces in child order, so "A" and "B" give "A
            // B". They are converted from CP1250 because the expected texts in the tests are
            // UTF-8.
            for (const toolkit::Control* c : form->children())
                if (const auto* label = dynamic_cast<const toolkit::Label*>(c))
                    box.text += (box.text.empty() ? "" : " ") + platform::cp1250ToUtf8(label->caption());
            form->setModalResult(toolkit::ModalResult::ok);
        });
    }

    testing_support::Scenario s;
    StubPrograms programs;
};

TEST_F(LaunchFileTest, StartsTheProgramOfExactlyTheGivenNameWithItsParameters) {
    // The two names differ only in case, so a search that ignored case could start the wrong one.
    // The quoted part of the parameters must arrive as one argument: the stub records "a" and "b
    // c" on separate lines. A result above 32 means the program was started.
    programs.add("EXCEL.EXE");
    programs.add("Excel.EXE");
    EXPECT_GT(LaunchFile("Excel.EXE", "a \"b c\"", "", 5), 32);
    EXPECT_EQ(programs.waitForRun("Excel.EXE"), "a\nb c\n");
    EXPECT_FALSE(programs.ran("EXCEL.EXE"));
}

TEST_F(LaunchFileTest, BothSpellingsOfTheNameFindTheSameProgram) {
    programs.add("excel");
    EXPECT_GT(LaunchFile("EXCEL.EXE", "", "", 5), 32);
    ASSERT_TRUE(programs.waitForRun("excel").has_value());
    // The record of the first run is removed, or the second wait would be met by it even if
    // nothing had started.
    std::filesystem::remove(programs.folder() / "excel.ran");
    EXPECT_GT(LaunchFile("Excel.EXE", "", "", 5), 32);
    EXPECT_TRUE(programs.waitForRun("excel").has_value());
}

TEST_F(LaunchFileTest, TextsOfUpTo79CharactersFitAndLongerOnesAreRefused) {
    const std::string fits(79, 'p');
    const std::string tooLong(80, 'q');
    programs.add(fits);
    programs.add(tooLong);
    EXPECT_GT(LaunchFile(fits, std::string(79, 'x'), "", 5), 32);
    EXPECT_TRUE(programs.waitForRun(fits).has_value());

    struct Case {
        std::string file, parameters, folder;
    };
    const std::string folder = programs.folder().string();
    // The length is unsigned, so a longer folder would make the subtraction from 79 below wrap
    // round to a huge count.
    ASSERT_LT(folder.size(), 80u);
    // Each case has just one text of 80 characters, so each of the three limits is tested by
    // itself. For the folder, a path of 30 characters gives 30 + 1 for the slash + 49 = 80.
    for (const Case& c : {Case{tooLong, "", ""}, Case{fits, std::string(80, 'x'), ""},
                          Case{fits, "", folder + "/" + std::string(79 - folder.size(), 'f')}}) {
        // The accepted launch above left this record, which would make the final check on `fits`
        // fail; removing a file that is not there does no harm.
        std::filesystem::remove(programs.folder() / (fits + ".ran"));
        EXPECT_EQ(LaunchFile(c.file, c.parameters, c.folder, 5), 2);
    }
    s.run(100ms);
    EXPECT_FALSE(programs.ran(tooLong));
    EXPECT_FALSE(programs.ran(fits));
}

TEST_F(LaunchFileTest, ANameThatCannotBeStartedShowsThePolishMessageAndGivesTheError) {
    Box box;
    closeBoxAt(10ms, box);
    EXPECT_EQ(LaunchFile("WORD.EXE", "", "", 5), 2);
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.caption, "Wirsk Excel - Demo");
    EXPECT_EQ(box.text, "Nie można uruchomić programu „WORD.EXE”: nie znaleziono takiego programu.");
}

TEST_F(LaunchFileTest, WithNoSpreadsheetProgramTheMessageNamesTheProgramsAndHowToInstallOne) {
    registerSpreadsheetProgram();  // none of them is among the stub programs
    for (const char* name : {"EXCEL.EXE", "Excel.EXE"}) {
        SCOPED_TRACE(name);
        // A new Box for each spelling keeps the second pass from succeeding on what the first one
        // stored. The message repeats the name as it was given, though the registration is for
        // "EXCEL.EXE".
        Box box;
        closeBoxAt(10ms, box);
        EXPECT_EQ(LaunchFile(name, "", "", 5), 2);
        ASSERT_TRUE(box.shown);
        EXPECT_EQ(box.caption, "Wirsk Excel - Demo");
        EXPECT_EQ(box.text, "Nie można uruchomić programu „" + std::string(name) +
                                "”: nie znaleziono takiego programu. Zamiast programu Excel kurs uruchamia arkusz "
                                "kalkulacyjny LibreOffice Calc albo Gnumeric, a żadnego z nich nie ma na tym komputerze. "
                                "Zainstaluj jeden z nich, np. poleceniem „sudo apt install libreoffice-calc” albo "
                                "„sudo apt install gnumeric”, i spróbuj ponownie.");
    }
}

TEST_F(LaunchFileTest, TheSpreadsheetProgramIsCalcElseGnumeric) {
    // Registering comes before either stub exists, so the test also shows that the programs are
    // looked for at each launch and not once at registration.
    registerSpreadsheetProgram();
    programs.add("gnumeric");
    EXPECT_GT(LaunchFile("EXCEL.EXE", "", "", 5), 32);
    EXPECT_TRUE(programs.waitForRun("gnumeric").has_value());

    // The gnumeric stub is still there, so this launch shows that localc is preferred when both
    // can be found.
    programs.add("localc");
    EXPECT_GT(LaunchFile("Excel.EXE", "", "", 5), 32);
    EXPECT_TRUE(programs.waitForRun("localc").has_value());
}

}  // namespace
}  // namespace lesson_tests
