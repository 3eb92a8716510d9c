// The lesson recorder on the demo lessons' own timelines, with sentences of
// made-up lengths: every action starts with its sentence's first word, the
// picture stands still before it, no sentence is cut off by the end, and the
// captions carry the sentences at the times they are heard.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "tools/demo-media/recorder/narration.h"
#include "tools/demo-media/recorder/recording.h"

namespace {

using namespace recorder;
namespace fs = std::filesystem;

const fs::path kSources = WIRSK_DEMO_MEDIA_SOURCES;
constexpr double kFps = 15;

struct Lesson {
    Timeline timeline;
    WindowLayout layout;
    Pictures pictures;
    std::vector<SpeechTiming> speech;
    Recording recording;
    std::vector<platform::Image> frames;
};

Lesson record(const std::string& lesson) {
    Lesson l;
    l.timeline = loadTimeline(kSources / lesson / "timeline.txt");
    l.layout = loadWindowLayout(kSources / "window" / "layout.txt");
    l.pictures.windowTable = platform::Image(640, 480, platform::rgb(200, 200, 200));
    l.pictures.windowEmpty = platform::Image(640, 480, platform::rgb(220, 220, 220));
    for (const Step& s : l.timeline.steps)
        if (s.kind == Step::Kind::slide) l.pictures.slides[s.text] = platform::Image(640, 480, platform::rgb(20, 30, 90));
    for (std::size_t i = 0; i < l.timeline.sentences().size(); ++i) {
        const double length = 1.1 + 0.37 * static_cast<double>(i % 5);
        l.speech.push_back({length, 0.013 + 0.01 * static_cast<double>(i % 3), length - 0.35});
    }
    l.recording = layOut(l.timeline, l.speech, l.layout, l.pictures, {.fps = kFps});
    renderFrames(l.recording, l.layout, l.pictures, kFps, [&](const platform::Image& f) { l.frames.push_back(f); });
    return l;
}

class LessonRecorder : public ::testing::TestWithParam<const char*> {};

TEST_P(LessonRecorder, ActionsStartWithTheirSentencesFirstWord) {
    const Lesson l = record(GetParam());
    const Recording& r = l.recording;
    ASSERT_EQ(static_cast<long>(l.frames.size()), std::lround(r.length * kFps));
    // The sentences right after a slide or the window appears: their picture
    // changes just before them anyway.
    std::vector<bool> afterCut;
    bool cut = false;
    for (const Step& s : l.timeline.steps) {
        if (s.kind == Step::Kind::say) afterCut.push_back(std::exchange(cut, false));
        if (s.kind == Step::Kind::slide || s.kind == Step::Kind::window) cut = true;
    }
    int withActions = 0;
    for (std::size_t i = 0; i < r.firstWords.size(); ++i) {
        if (r.actionsStart[i] < 0) continue;
        ++withActions;
        EXPECT_DOUBLE_EQ(r.actionsStart[i], r.firstWords[i]);
        // The first frame at or after the first word shows the action begun,
        // and it comes within 100 ms of the word.
        const auto first = static_cast<std::size_t>(std::ceil(r.firstWords[i] * kFps - 1e-6));
        ASSERT_LT(first, l.frames.size());
        ASSERT_GE(first, 2u);
        EXPECT_LT(static_cast<double>(first) / kFps - r.firstWords[i], 0.1) << "sentence " << i + 1;
        EXPECT_NE(l.frames[first], l.frames[first - 1]) << "sentence " << i + 1 << ": the action shows at once";
        if (!afterCut[i]) {
            EXPECT_EQ(l.frames[first - 1], l.frames[first - 2]) << "sentence " << i + 1 << ": nothing moves before it";
        }
        if (i > 0) {
            EXPECT_GE(r.firstWords[i], r.actionsEnd[i - 1]) << "one action at a time";
        }
    }
    EXPECT_GE(withActions, 8);
}

TEST_P(LessonRecorder, NoSentenceIsCutOffAndCaptionsFollowTheVoice) {
    const Lesson l = record(GetParam());
    const Recording& r = l.recording;
    ASSERT_EQ(r.cues.size(), l.speech.size());
    for (std::size_t i = 0; i < r.cues.size(); ++i) {
        EXPECT_DOUBLE_EQ(r.cues[i].start, r.placements[i] + l.speech[i].onset) << "captioned from the first word";
        EXPECT_GE(r.cues[i].end, r.placements[i] + l.speech[i].end) << "and until the voice ends";
        EXPECT_LE(r.placements[i] + l.speech[i].length, r.length) << "the recording fits in the video";
        if (i > 0) {
            EXPECT_GE(r.placements[i], r.placements[i - 1] + l.speech[i - 1].end) << "sentences do not overlap";
        }
    }
    const std::string srt = subRip(r.cues);
    EXPECT_NE(srt.find(l.timeline.sentences().front().substr(0, 20)), std::string::npos);
    EXPECT_EQ(srt.find("\n\n"), std::string::npos) << "SubRip lines end with CR LF";
}

INSTANTIATE_TEST_SUITE_P(Demo, LessonRecorder, ::testing::Values("lesson1", "lesson2"));

TEST(LessonRecorderScene, TypingASumIntoTheSheetShowsItsResult) {
    const WindowLayout layout = loadWindowLayout(kSources / "window" / "layout.txt");
    Pictures pictures;
    pictures.windowTable = platform::Image(640, 480, platform::colors::white);
    pictures.windowEmpty = pictures.windowTable;
    Scene scene(layout, pictures);
    scene.showWindow(false);
    scene.selectCell(*parseCell("B2"));
    for (const char* amount : {"120,50", "89,90", "1 240"}) {
        scene.setEntry(amount);
        scene.confirmEntry();
    }
    EXPECT_EQ(cellName(scene.sheet().active), "B5");
    scene.proposeSum();
    ASSERT_NE(scene.entry(), nullptr);
    EXPECT_EQ(*scene.entry(), "=SUMA(B2:B4)");
    scene.confirmEntry();
    EXPECT_EQ(scene.sheet().cells.at(*parseCell("B5")).shown, "1 450,40");
    EXPECT_EQ(formatMoney(6098.4), "6 098,40");
    EXPECT_EQ(parseNumber("1 030,85"), 1030.85);
    EXPECT_EQ(parseNumber("premia"), std::nullopt);
}

TEST(LessonRecorderTimeline, RefusesWhatItCannotPlay) {
    EXPECT_THROW(parseTimeline("click B2\n", "t"), std::runtime_error) << "an action before any sentence";
    EXPECT_THROW(parseTimeline("slide a\n", "t"), std::runtime_error) << "no sentence";
    EXPECT_THROW(parseTimeline("say x\n  fly B2\n", "t"), std::runtime_error);
    EXPECT_THROW(parseTimeline("window chart\nsay x\n", "t"), std::runtime_error);
    const WindowLayout layout = loadWindowLayout(kSources / "window" / "layout.txt");
    Pictures pictures;
    pictures.slides["a"] = platform::Image(640, 480);
    const auto lay = [&](const char* text) {
        return layOut(parseTimeline(text, "t"), {{1, 0.1, 0.9}}, layout, pictures);
    };
    EXPECT_THROW(lay("slide a\nsay x\n  click B2\n"), std::runtime_error) << "actions need the window";
    EXPECT_THROW(lay("window table\nsay x\n  menu Plik Nie-ma\n"), std::runtime_error);
    EXPECT_THROW(lay("window table\nsay x\n  click tab:9\n"), std::runtime_error);
    EXPECT_NO_THROW(lay("window table\nsay x\n  menu Plik Zapisz\n"));
}

}  // namespace
