// Leaving the course: WYJŚCIE plays the farewell to its end, then the process
// ends with status 0, having written nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

bool emptyFolder(const std::filesystem::path& dir) { return std::filesystem::is_empty(dir); }

TEST(Leaving, WyjscieEndsTheProgramWithStatusZeroOnlyAfterTheFarewellHasPlayed) {
    CourseRun run;
    const ReferenceSound klik = referenceSound(mediaFolder() / "klik.wav");
    const ReferenceSound farewell = referenceSound(mediaFolder() / "koniec.wav");

    const std::uint64_t mark = run.audio().frames();
    run.press({71, 198});
    run.release({71, 198});
    const SoundMatch start = run.waitForSound(farewell, mark, 0.8);
    EXPECT_EQ(run.waitForExit(), 0) << run.programErrors();

    // Everything the device played is in the capture; the farewell is there
    // to its last part, and no click cue came before it.
    const std::size_t length = farewell.samples.size();
    ASSERT_GE(run.audio().frames(), start.frame + length) << "the program ended before the farewell had played";
    // Its last spoken 200 ms (the file may end in silence) follow its start
    // at their place, give or take a quarter of a second.
    std::size_t spoken = length;
    while (spoken > 0 && std::abs(farewell.samples[spoken - 1]) < 0.02f) --spoken;
    constexpr std::size_t kTail = 9600;
    ASSERT_GT(spoken, kTail);
    ReferenceSound ending{"the end of koniec.wav",
                          {farewell.samples.begin() + static_cast<std::ptrdiff_t>(spoken - kTail),
                           farewell.samples.begin() + static_cast<std::ptrdiff_t>(spoken)}};
    const auto end = run.audio().find(ending, start.frame, 0.9, kTail);
    ASSERT_TRUE(end.has_value()) << "the end of the farewell is not in what was played";
    const auto expected = static_cast<long long>(start.frame + spoken - kTail);
    EXPECT_LT(std::llabs(static_cast<long long>(end->frame) - expected), 12000);
    EXPECT_FALSE(run.audio().find(klik, mark, 0.9, klik.samples.size()).has_value()) << "WYJŚCIE played the click cue";

    EXPECT_TRUE(emptyFolder(run.workFolder())) << "the program wrote into its working folder";
    EXPECT_TRUE(emptyFolder(run.homeFolder())) << "the program wrote into its home folder";
    EXPECT_EQ(run.programErrors().find("Sanitizer"), std::string::npos) << run.programErrors();
}

}  // namespace
}  // namespace e2e
