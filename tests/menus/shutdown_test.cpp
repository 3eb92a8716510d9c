// Leaving the course: while the farewell plays the program stands still (no
// input handled, no timer, nothing presented on the display), the input given
// meanwhile is not acted on since the program ends, and at the end a section
// screen still open is destroyed with the rest and its reference cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/wave_file.h"
#include "platform/files/media_folder.h"
#include "screens/uIndeks.h"
#include "screens/uS1.h"
#include "screens/uS1L1.h"
#include "shell/Unit1.h"
#include "tests/menus/menu_scenario.h"
#include "toolkit/application.h"

namespace menus_test {
namespace {

struct ExitCase {
    std::string screen;
    std::function<void(MenuScenario&)> open;
    std::function<toolkit::Shape&()> wyjscie;
    std::function<toolkit::Shape&()> indeks;  // a hotspot that acts on release, to click meanwhile
    std::function<bool()> referenceSet;       // the screen's own global reference
};

TEST(Shutdown, TheFarewellHoldsEverythingAndTheScreensGoWithTheProgram) {
    const std::vector<ExitCase> cases = {
        {"Form1", [](MenuScenario&) {}, []() -> toolkit::Shape& { return Form1->sWyjscie; },
         []() -> toolkit::Shape& { return Form1->sIndeks; }, [] { return Form1 != nullptr; }},
        {"fS1", [](MenuScenario& m) { m.openSection(); }, []() -> toolkit::Shape& { return fS1->sWyjscie; },
         []() -> toolkit::Shape& { return fS1->sIndeks; }, [] { return fS1 != nullptr; }},
        {"fS1L1", [](MenuScenario& m) { m.openChapter(); }, []() -> toolkit::Shape& { return fS1L1->sWyjscie; },
         []() -> toolkit::Shape& { return fS1L1->sIndeks; }, [] { return fS1L1 != nullptr; }},
        {"fIndeks", [](MenuScenario& m) { m.openIndex(); }, []() -> toolkit::Shape& { return fIndeks->sWyjscie; },
         []() -> toolkit::Shape& { return fIndeks->sTematy; }, [] { return fIndeks != nullptr; }},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.screen);
        MenuScenario m;
        const auto farewell = platform::files::resolve("c:\\Program Files\\Wirsk\\Excel\\koniec.wav");
        ASSERT_TRUE(farewell);
        const platform::Duration length = platform::audio::loadWave(*farewell).length();
        ASSERT_GT(length, 600ms) << "long enough for an arrow tick and the input meanwhile";
        c.open(m);
        ASSERT_EQ(m.topName(), c.screen);
        const std::string screensBefore = m.view().exist;
        // From the main menu, leave while the arrow still blinks, so that a
        // timer or a repaint meanwhile would change what the display shows.
        if (c.screen == "Form1") {
            Form1->Interacted = false;
            m.s.run(Form1->Timer1.due() + 100ms - m.s.now());
            ASSERT_TRUE(Form1->Timer1.enabled());
        }
        m.press(c.wyjscie().bounds());
        m.s.run(10ms);
        m.forgetCue();
        const int ticks = Form1->BlinkTicks;

        // What is on the display as the release is handled, and every picture
        // presented from then on.
        const platform::Time released = m.s.now();
        platform::Image shown;
        m.s.at(0ms, [&] { shown = m.s.backend().screen(); });
        std::vector<platform::Time> presented;
        m.s.backend().onPresent = [&](const platform::Image&) { presented.push_back(m.s.now()); };
        m.release(c.wyjscie().bounds());
        // Input while the farewell plays: a click on another hotspot and a key.
        m.s.at(200ms, [&] {
            m.click(c.indeks().bounds());
            m.s.key(platform::vk::down);
        });
        m.s.run(length + 2s);
        m.s.backend().onPresent = nullptr;

        EXPECT_TRUE(m.s.app().terminated());
        EXPECT_GE(m.s.now() - released, length);
        EXPECT_EQ(presented, std::vector<platform::Time>{}) << "nothing presented from the release on";
        EXPECT_TRUE(m.s.backend().screen() == shown) << "the display shows what it showed at the release";
        EXPECT_EQ(Form1->BlinkTicks, ticks) << "no timer ran";
        const View after = m.view();
        EXPECT_EQ(after.cue, kNoCue) << "the click given meanwhile was not handled";
        EXPECT_EQ(after.exist, screensBefore) << "and it opened or closed nothing";
        EXPECT_EQ(after.top, c.screen);

        // The end of the program: every screen goes, and a section screen's
        // destroy handler clears its reference.
        ASSERT_TRUE(c.referenceSet());
        m.s.shutDown();
        if (c.screen != "Form1") {
            ASSERT_FALSE(c.referenceSet()) << "the reference is cleared";
        }
    }
}

}  // namespace
}  // namespace menus_test
