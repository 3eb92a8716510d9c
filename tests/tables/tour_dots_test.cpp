// The tour's nine dots against their table: a click on the middle of each red
// dot meets the dot's own hotspot and shows its callout alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/UTrzecia.h"
#include "shell/Unit1.h"
#include "tests/support/course_scenario.h"
#include "tests/support/tour_table.h"

namespace {

// Looks only at the form's direct children and keeps those that are visible and bear one of the
// table's nine overlay names; with none showing the result is empty.
std::vector<std::string> shownCallouts() {
    std::vector<std::string> shown;
    for (const toolkit::Control* c : fTrzecia->children())
        for (const auto& dot : course_tables::kTourDots)
            if (c->name() == dot.overlay && c->visible()) shown.push_back(c->name());
    return shown;
}

TEST(TourDots, EachDotShowsItsOwnCalloutAlone) {
    testing_support::CourseScenario s;
    s.start();
    Form1->StartLesson(3);
    s.run();
    ASSERT_NE(fTrzecia, nullptr);
    std::vector<std::string> met, shown, expectedHotspots, expectedCallouts;
    for (const auto& dot : course_tables::kTourDots) {
        // A 9 x 9 dot has its middle 4 pixels in from its corner: the dot at 162, 136 is clicked
        // at 166, 140.
        const platform::Point middle{dot.corner.x + 4, dot.corner.y + 4};
        // Taken before the click, since the callout it shows could change what lies at this point.
        const toolkit::Control* under = fTrzecia->hitTest(fTrzecia->fromDesktop(middle));
        met.push_back(under ? under->name() : "(nothing)");
        // Nothing here hides the callout of the dot before, so the click itself has to replace it
        // for the count below to be one.
        s.click(middle);
        s.run();
        const std::vector<std::string> callouts = shownCallouts();
        // A wrong count is recorded as text such as "2 callouts", which matches no overlay name
        // and so fails the comparison at that dot's place.
        shown.push_back(callouts.size() == 1 ? callouts.front() : std::to_string(callouts.size()) + " callouts");
        expectedHotspots.emplace_back(dot.hotspot);
        expectedCallouts.emplace_back(dot.overlay);
    }
    EXPECT_EQ(met, expectedHotspots);
    EXPECT_EQ(shown, expectedCallouts);
}

}  // namespace
