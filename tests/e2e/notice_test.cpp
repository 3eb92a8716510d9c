// The notice panel from POMOC on the main menu, closed with its button.
#include <gtest/gtest.h>

#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

TEST(NoticePanel, OpensFromPomocWithTheClickAndClosesWithItsButton) {
    CourseRun run;
    const ReferenceSound klik = referenceSound(mediaFolder() / "klik.wav");

    // POMOC acts on release: the click cue, then the panel.
    const std::uint64_t before = run.audio().frames();
    run.click({68, 118});
    run.waitForSound(klik, before);
    run.waitForDesktop("the notice panel over the main menu", [](const platform::Image& d) {
        // Around the panel the main menu stays as it was.
        return showsNotice(d) && mismatches(d, picture("main_menu"), {0, 0}, {0, 0, 800, 117}, {{592, 88, 40, 94}}) == 0;
    });

    // Zamknij, at 496, 324 in the panel, closes it; the menu is whole again.
    run.click({109 + 496 + 37, 117 + 324 + 12});
    run.waitForDesktop("the main menu again", [](const platform::Image& d) { return shows(d, CourseScreen::mainMenu); });
}

}  // namespace
}  // namespace e2e
