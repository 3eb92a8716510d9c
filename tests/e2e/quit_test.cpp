// The course can always be ended from outside: SIGTERM, SIGINT, SIGHUP, the window
// manager's close and Alt+F4 end it within a second, with status 0, whatever
// is on the screen: the main menu, the notice panel, the message of a failed
// launch, the farewell playing.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

using platform::Image;
using Clock = std::chrono::steady_clock;

enum class OnScreen { notice, launchFailure, farewell };
enum class Way { sigterm, sigint, sighup, closeRequest, altF4 };

struct QuitCase {
    const char* name;
    OnScreen state;
    Way way;
    bool openbox;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

// A message box centred on the desktop: its error sign (a red disc) on the
// grey of a dialog.
bool showsMessageBox(const Image& d) {
    int red = 0, grey = 0;
    for (int y = 150; y < 450; ++y)
        for (int x = 150; x < 650; ++x) {
            const platform::Pixel p = d.at(x, y) & 0xFFFFFFu;
            red += p == (platform::rgb(255, 0, 0) & 0xFFFFFFu);
            grey += p == (platform::colors::buttonFace & 0xFFFFFFu);
        }
    return red > 300 && grey > 3000;
}

class Quitting : public ::testing::TestWithParam<QuitCase> {};

TEST_P(Quitting, EndsTheCourseAtOnceWithStatusZero) {
    const QuitCase c = GetParam();
    RunOptions options;
    if (c.openbox) {
        options.windowManager = true;
        options.screen = {1024, 768};  // room for the window and openbox's frame
        options.windowManagerProgram = findProgram("openbox");
        ASSERT_FALSE(options.windowManagerProgram.empty()) << "openbox is not installed (tools/install-deps --test)";
    }
    // A search path without any spreadsheet program: EXCEL cannot start one.
    const std::filesystem::path emptyPath = testArtifacts().parent_path() / (std::string(c.name) + "-path");
    std::filesystem::create_directories(emptyPath);
    options.environment["PATH"] = emptyPath.string();
    CourseRun run(options);
    const ReferenceSound farewell = referenceSound(mediaFolder() / "koniec.wav");

    switch (c.state) {
        case OnScreen::notice:
            run.click({68, 118});  // POMOC
            run.waitForDesktop("the notice panel", [](const Image& d) { return showsNotice(d); });
            break;
        case OnScreen::launchFailure:
            run.click({71, 517});  // the logo: lesson 1
            run.waitForDesktop("lesson 1", [](const Image& d) { return shows(d, CourseScreen::videoLesson); });
            run.click({72, 240});  // EXCEL
            run.waitForDesktop("the message of the failed launch", showsMessageBox);
            break;
        case OnScreen::farewell: {
            const std::uint64_t mark = run.audio().frames();
            run.click({71, 198});  // WYJŚCIE
            run.waitForSound(farewell, mark, 0.8);
            break;
        }
    }

    const auto sent = Clock::now();
    switch (c.way) {
        case Way::sigterm: run.signal(SIGTERM); break;
        case Way::sigint: run.signal(SIGINT); break;
        case Way::sighup: run.signal(SIGHUP); break;
        case Way::closeRequest: run.requestClose(); break;
        case Way::altF4: run.key("alt+F4"); break;
    }
    const int status = run.waitForExit(std::chrono::milliseconds(3000));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
    EXPECT_EQ(status, 0) << run.programErrors();
    EXPECT_LT(took.count(), 1000) << "the course took " << took.count() << " ms to end";
    EXPECT_TRUE(std::filesystem::is_empty(run.workFolder())) << "the program wrote into its working folder";
    EXPECT_TRUE(std::filesystem::is_empty(run.homeFolder())) << "the program wrote into its home folder";
    EXPECT_EQ(run.programErrors().find("Sanitizer"), std::string::npos) << run.programErrors();
    std::filesystem::remove_all(emptyPath);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Quitting,
    ::testing::Values(QuitCase{"SigtermOverTheNoticePanel", OnScreen::notice, Way::sigterm, false},
                      QuitCase{"SigintOverALaunchMessage", OnScreen::launchFailure, Way::sigint, false},
                      QuitCase{"SighupOverALaunchMessage", OnScreen::launchFailure, Way::sighup, false},
                      QuitCase{"CloseRequestOverALaunchMessage", OnScreen::launchFailure, Way::closeRequest, false},
                      QuitCase{"AltF4UnderOpenboxOverTheNoticePanel", OnScreen::notice, Way::altF4, true},
                      QuitCase{"SigtermDuringTheFarewell", OnScreen::farewell, Way::sigterm, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
