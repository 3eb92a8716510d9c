// WYJŚCIE on each of the four menu screens: no cue, the farewell sound to its
// end with the program standing still, then the end of the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/wave_file.h"
#include "platform/error.h"
#include "platform/files/media_folder.h"
#include "screens/uIndeks.h"
#include "screens/uS1.h"
#include "screens/uS1L1.h"
#include "shell/Unit1.h"
#include "tests/menus/menu_scenario.h"
#include "toolkit/application.h"

namespace menus_test {
namespace {

// Gives zero when koniec.wav can't be found, so the callers' ASSERT_GT stops the test there
// instead of measuring against a sound of no length.
platform::Duration farewellLength() {
    const auto file = platform::files::resolve("c:\\Program Files\\Wirsk\\Excel\\koniec.wav");
    if (!file) return platform::Duration{0};
    return platform::audio::loadWave(*file).length();
}

TEST(Farewell, WyjscieEndsTheProgramFromEachMenuScreen) {
    // The hotspot is a function because the screens' global pointers are valid only while their
    // forms exist: it must be called after `open`, as the loop does.
    struct Case {
        std::string screen;
        std::function<void(MenuScenario&)> open;
        std::function<platform::Rect()> hotspot;
    };
    const std::vector<Case> cases = {
        {"Form1", [](MenuScenario&) {}, [] { return Form1->sWyjscie.bounds(); }},
        {"fS1", [](MenuScenario& m) { m.openSection(); }, [] { return fS1->sWyjscie.bounds(); }},
        {"fS1L1", [](MenuScenario& m) { m.openChapter(); }, [] { return fS1L1->sWyjscie.bounds(); }},
        {"fIndeks", [](MenuScenario& m) { m.openIndex(); }, [] { return fIndeks->sWyjscie.bounds(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        MenuScenario m;
        const platform::Duration length = farewellLength();
        ASSERT_GT(length, 500ms) << "the demo farewell sound";
        c.open(m);
        ASSERT_EQ(m.topName(), c.screen);
        const platform::Rect r = c.hotspot();
        // The press alone is given 10 ms and must leave the program running; the farewell starts
        // with the release.
        const View pressed = m.step([&] { m.press(r); }, 10ms);
        EXPECT_EQ(pressed.cue, kNoCue) << "WYJŚCIE plays no cue";
        EXPECT_FALSE(m.s.app().terminated());

        const int ticks = Form1->BlinkTicks;
        const platform::Time released = m.s.now();
        m.release(r);
        // The run may last 2 s beyond the sound, but the check below allows less than 500 ms. Both
        // hold only if the run returns as soon as the program ends.
        m.s.run(length + 2s);
        EXPECT_TRUE(m.s.app().terminated());
        EXPECT_GE(m.s.now() - released, length) << "the sound played to its end first";
        EXPECT_LT(m.s.now() - released, length + 500ms) << "and the program ended then";
        EXPECT_EQ(m.topName(), c.screen) << "no screen went away before the end";
        EXPECT_EQ(Form1->MP2.fileName(), "c:\\Program Files\\Wirsk\\Excel\\koniec.wav");
        if (c.screen == "Form1") {
            EXPECT_EQ(Form1->BlinkTicks, ticks) << "no timer ran meanwhile";
        }
    }
}

TEST(Farewell, AQuitFromOutsideCutsTheFarewellShort) {
    MenuScenario m;
    const platform::Duration length = farewellLength();
    // The quit comes at 300 ms and the end must follow before 400 ms. With a sound longer than 1
    // s, an end that early can't be the sound's own.
    ASSERT_GT(length, 1s) << "the demo farewell sound";
    const platform::Time released = m.s.now();
    m.click(Form1->sWyjscie.bounds());
    m.s.backend().queue(released + 300ms, {.kind = platform::InputEvent::Kind::quit});
    m.s.run(length + 2s);
    EXPECT_TRUE(m.s.app().quitting());
    EXPECT_LT(m.s.now() - released, 400ms) << "the farewell held the program after the window was closed";
}

TEST(Farewell, AMissingFarewellStillEndsTheProgram) {
    EmptyFolder empty;
    {
        MenuScenario m(empty.path());
        m.click(Form1->sWyjscie.bounds());
        // The player's error is reported before the program ends.
        std::string reported;
        // Planned before the run, because the error box is modal and waits for a key inside it.
        // The callback describes the box, then Enter closes it so the program can go on to its
        // end. With no modal form active, `reported` stays empty and the comparison fails.
        m.s.at(500ms, [&] {
            auto* report = dynamic_cast<toolkit::Form*>(m.s.app().desktop().active());
            if (report && report->modal()) reported = testing_support::describeBox(*report);
            m.s.key(platform::vk::enter);
        });
        m.s.run(1s);
        EXPECT_EQ(reported, "MessageBox \"Wirsk Excel - Demo\" Nie można otworzyć pliku „c:\\Program Files\\Wirsk\\Excel\\"
                            "koniec.wav”: nie ma takiego pliku. Na tym komputerze program szuka go jako „" +
                                (empty.path() / "koniec.wav").string() + "”: umieść tam ten plik.");
        EXPECT_TRUE(m.s.app().terminated());
    }
    {
        // Called directly, the player's error comes out after the request.
        MenuScenario m(empty.path());
        // Here no event loop stands between the call and the test, so the error arrives as an
        // exception instead of a box. That terminated() is true afterwards shows the throw doesn't
        // skip the request to end.
        EXPECT_THROW(Form1->FarewellAndQuit(), platform::Error);
        EXPECT_TRUE(m.s.app().terminated());
    }
}

}  // namespace
}  // namespace menus_test
