// A cue ends only the sound service's own sound: the sound of a lesson video
// and the farewell, played by media players, go on to their end through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "lessons/uVideo.h"
#include "media/MediaFolder.h"
#include "platform/audio/mixer.h"
#include "platform/audio/wave_file.h"
#include "platform/files/media_folder.h"
#include "shell/Unit1.h"
#include "tests/lessons/lesson_course.h"

namespace lesson_tests {
namespace {

using toolkit::MediaMode;

class CuesAndPlayers : public LessonCourse {
protected:
    // The loudest sample the mixer gave from `from` for `length`.
    int peak(platform::Time from, platform::Duration length) {
        const auto& audio = s().backend().audio();
        const auto index = [](platform::Time t) {
            const auto frame = static_cast<std::size_t>(t.count() * platform::audio::kSampleRate / 1'000'000);
            return frame * platform::audio::kChannels;
        };
        int loudest = 0;
        for (std::size_t i = index(from); i < std::min(index(from + length), audio.size()); ++i)
            loudest = std::max(loudest, std::abs(static_cast<int>(audio[i])));
        return loudest;
    }
    bool cuePlaying() { return s().system().sound().status().playing; }
};

TEST_F(CuesAndPlayers, ACueLeavesTheVideosSoundPlaying) {
    startLesson(1);  // 2.3 s of a steady tone under its pictures
    const platform::Time started = s().now();
    s().run(500ms);
    silence();
    pressAt({70, 200});  // MENU, held: the click on press
    ASSERT_EQ(lastSound(), kClickSound);
    ASSERT_TRUE(s().runUntil([&] { return !cuePlaying(); }, 1s));
    ASSERT_LT(s().now() - started, 1900ms);
    const platform::Time afterCue = s().now();
    s().run(200ms);
    EXPECT_GT(peak(afterCue, 200ms), 1000) << "the tone goes on after the cue";
    EXPECT_EQ(fVideo->MP1.mode(), MediaMode::playing);
    ASSERT_TRUE(playToEnd());
    EXPECT_GE(s().now() - started, 2300ms);
    EXPECT_LT(s().now() - started, 2500ms) << "and reaches its end in its own time";
}

TEST_F(CuesAndPlayers, ACueLeavesTheFarewellPlaying) {
    begin(testing_support::CourseScenario::demoMediaDir());
    const auto file = platform::files::resolve(kFarewellSound);
    ASSERT_TRUE(file);
    const platform::Duration length = platform::audio::loadWave(*file).length();
    // The farewell's player, played without waiting, so that a cue can come meanwhile.
    toolkit::MediaPlayer& player = Form1->MP2;
    player.setFileName(kFarewellSound);
    player.open();
    player.play();
    const platform::Time started = s().now();
    s().run(200ms);
    Form1->PlayClick();
    s().run();
    ASSERT_EQ(lastSound(), kClickSound);
    ASSERT_TRUE(s().runUntil([&] { return !cuePlaying(); }, 1s));
    EXPECT_EQ(player.mode(), MediaMode::playing);
    ASSERT_TRUE(s().runUntil([&] { return player.mode() == MediaMode::stopped; }, length + 1s, 5ms));
    EXPECT_GE(s().now() - started, length);
    EXPECT_LT(s().now() - started, length + 100ms) << "played to its end in its own time";
}

}  // namespace
}  // namespace lesson_tests
