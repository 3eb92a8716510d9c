// The lesson recorder on the demo lessons' own timelines, with sentences of
// made-up lengths: every action starts with its sentence's first word, the
// picture stands still before it, no sentence is cut off by the end, and the
// captions carry the sentences at the times they are heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/video/subrip.h"
#include "toolkit/caption_layout.h"
#include "tools/demo-media/recorder/narration.h"
#include "tools/demo-media/recorder/recording.h"

namespace {

using namespace recorder;
namespace fs = std::filesystem;

const fs::path kSources = WIRSK_DEMO_MEDIA_SOURCES;
// A frame lasts 1/15 s, about 67 ms, which leaves room within the 100 ms allowed between a word
// and its action.
constexpr double kFps = 15;

// One lesson with all it was made from and all that came out, so that a test can compare the
// frames with the timings that led to them.
struct Lesson {
    Timeline timeline;
    WindowLayout layout;
    Pictures pictures;
    std::vector<SpeechTiming> speech;
    Recording recording;
    std::vector<platform::Image> frames;
};

// Runs the recorder from the timeline file to the finished frames without any sound or real
// pictures. The timeline and the window's layout are read from the sources; pictures and sentence
// lengths are made up here. The pictures have to be complete before layOut, which refuses names it
// cannot find.
Lesson record(const std::string& lesson) {
    Lesson l;
    l.timeline = loadTimeline(kSources / lesson / "timeline.txt");
    l.layout = loadWindowLayout(kSources / "window" / "layout.txt");
    // The two windows have different greys, so a change from one to the other shows in the frames.
    l.pictures.windowTable = platform::Image(640, 480, platform::rgb(200, 200, 200));
    l.pictures.windowEmpty = platform::Image(640, 480, platform::rgb(220, 220, 220));
    for (const Step& s : l.timeline.steps) {
        if (s.kind == Step::Kind::slide) l.pictures.slides[s.text] = platform::Image(640, 480, platform::rgb(20, 30, 90));
        // A picture laid over a slide: a box of its own colour.
        for (const Action& a : s.actions)
            if (a.kind == Action::Kind::show) {
                // The box moves down with the number of pictures so far: with three its top is at
                // 100 + 60 = 160. Steps of 20 equal its height, so neighbouring boxes do not
                // overlap, and showing one over another still changes the frame. After ten the
                // places repeat.
                platform::Image over(640, 480, 0);
                over.fill({100, 100 + 20 * static_cast<int>(l.pictures.slides.size() % 10), 80, 20},
                          platform::rgb(250, 40, 40));
                l.pictures.slides[a.target] = std::move(over);
            }
    }
    // Lengths run through five values from 1.1 to 2.58 seconds and the first words through three
    // from 13 to 33 ms, so 15 sentences pass before a pair repeats. The voice ends 0.35 s before
    // the sound does, which leaves a silent tail.
    for (std::size_t i = 0; i < l.timeline.sentences().size(); ++i) {
        const double length = 1.1 + 0.37 * static_cast<double>(i % 5);
        l.speech.push_back({length, 0.013 + 0.01 * static_cast<double>(i % 3), length - 0.35});
    }
    l.recording = layOut(l.timeline, l.speech, l.layout, l.pictures, {.fps = kFps});
    // Every frame is kept, because the tests compare neighbouring ones.
    renderFrames(l.recording, l.layout, l.pictures, kFps, [&](const platform::Image& f) { l.frames.push_back(f); });
    return l;
}

// The parameter is the lesson's folder among the sources.
class LessonRecorder : public ::testing::TestWithParam<const char*> {};

TEST_P(LessonRecorder, ActionsStartWithTheirSentencesFirstWord) {
    const Lesson l = record(GetParam());
    const Recording& r = l.recording;
    // A recording of 10 seconds must give 150 frames. The frame numbers worked out below rest on
    // this.
    ASSERT_EQ(static_cast<long>(l.frames.size()), std::lround(r.length * kFps));
    // The sentences right after a slide or the window appears: their picture
    // changes just before them anyway.
    std::vector<bool> afterCut;
    // Remembers a slide or window until the next sentence takes it. Slide, say, say gives true,
    // then false, because the exchange clears the flag as it is read. One value is added for each
    // sentence, so the list has the same numbering as firstWords.
    bool cut = false;
    for (const Step& s : l.timeline.steps) {
        if (s.kind == Step::Kind::say) afterCut.push_back(std::exchange(cut, false));
        if (s.kind == Step::Kind::slide || s.kind == Step::Kind::window) cut = true;
    }
    int withActions = 0;
    for (std::size_t i = 0; i < r.firstWords.size(); ++i) {
        // A negative start marks a sentence without actions.
        if (r.actionsStart[i] < 0) continue;
        ++withActions;
        EXPECT_DOUBLE_EQ(r.actionsStart[i], r.firstWords[i]);
        // The first frame at or after the first word shows the action begun,
        // and it comes within 100 ms of the word.
        const auto first = static_cast<std::size_t>(std::ceil(r.firstWords[i] * kFps - 1e-6));
        // These two checks stop the test before frames outside the recording are read: the frame
        // itself and the two before it.
        ASSERT_LT(first, l.frames.size());
        ASSERT_GE(first, 2u);
        // Rounding up to the next frame adds less than 67 ms, so a larger gap means that the
        // action was placed late.
        EXPECT_LT(static_cast<double>(first) / kFps - r.firstWords[i], 0.1) << "sentence " << i + 1;
        EXPECT_NE(l.frames[first], l.frames[first - 1]) << "sentence " << i + 1 << ": the action shows at once";
        // Two equal frames just before the word show that the pointer is not yet on its way. After
        // a cut they may differ for another reason.
        if (!afterCut[i]) {
            EXPECT_EQ(l.frames[first - 1], l.frames[first - 2]) << "sentence " << i + 1 << ": nothing moves before it";
        }
        if (i > 0) {
            EXPECT_GE(r.firstWords[i], r.actionsEnd[i - 1]) << "one action at a time";
        }
    }
    // Without this the test would also pass on a lesson whose sentences were all skipped above.
    EXPECT_GE(withActions, 8);
}

TEST_P(LessonRecorder, NoSentenceIsCutOffAndCaptionsFollowTheVoice) {
    const Lesson l = record(GetParam());
    const Recording& r = l.recording;
    // One caption for each sentence, in the same order; the loop uses one index for both.
    ASSERT_EQ(r.cues.size(), l.speech.size());
    for (std::size_t i = 0; i < r.cues.size(); ++i) {
        // Times in the speech are counted from the start of its sound, and the placement says
        // where that lies in the recording. A sound placed at 10 s with its first word at 0.013 is
        // captioned from 10.013.
        EXPECT_DOUBLE_EQ(r.cues[i].start, r.placements[i] + l.speech[i].onset) << "captioned from the first word";
        EXPECT_GE(r.cues[i].end, r.placements[i] + l.speech[i].end) << "and until the voice ends";
        // The whole sound has to fit, silent tail included, not just the voice.
        EXPECT_LE(r.placements[i] + l.speech[i].length, r.length) << "the recording fits in the video";
        if (i > 0) {
            // Compared with the end of the previous voice, not of its sound. A sound of 1.1 s has
            // its voice end at 0.75, and the next may begin then, over the silent tail.
            EXPECT_GE(r.placements[i], r.placements[i - 1] + l.speech[i - 1].end) << "sentences do not overlap";
        }
    }
    const std::string srt = subRip(r.cues);
    EXPECT_NE(srt.find(l.timeline.sentences().front().substr(0, 20)), std::string::npos);
    // Blank lines between captions are CR LF CR LF, in which two LF are never neighbours. Finding
    // two together would mean that a line was ended without its CR.
    EXPECT_EQ(srt.find("\n\n"), std::string::npos) << "SubRip lines end with CR LF";
}

// Each of the two tests above runs once for each lesson.
INSTANTIATE_TEST_SUITE_P(Demo, LessonRecorder, ::testing::Values("lesson1", "lesson2"));

// Every caption, read back from its file and laid out as the lesson screen
// lays it out, leaves in view what its sentence acts on and names.
TEST(LessonCaptions, NoCaptionCoversWhatItsSentenceActsOnOrNames) {
    for (const char* file : {"lesson1/timeline.txt", "lesson2/timeline.txt", "narration/3.timeline"}) {
        SCOPED_TRACE(file);
        const Timeline timeline = loadTimeline(kSources / file);
        const WindowLayout layout = loadWindowLayout(kSources / "window" / "layout.txt");
        // Blank pictures will do, as nothing is rendered here; layOut still needs one for every
        // name in the timeline.
        Pictures pictures;
        pictures.windowTable = platform::Image(640, 480);
        pictures.windowEmpty = pictures.windowTable;
        for (const Step& s : timeline.steps) {
            if (s.kind == Step::Kind::slide) pictures.slides[s.text] = platform::Image(640, 480);
            for (const Action& a : s.actions)
                if (a.kind == Action::Kind::show) pictures.slides[a.target] = platform::Image(640, 480, 0);
        }
        // Every sentence gets the same timing, since this test is about places and not times.
        std::vector<SpeechTiming> speech(timeline.sentences().size(), SpeechTiming{2.0, 0.05, 1.8});
        const Recording r = layOut(timeline, speech, layout, pictures, {.fps = kFps});
        // Goes through the text of the file and back, so the caption's place at the top or bottom
        // has to survive being written and parsed.
        const platform::video::Captions captions = platform::video::parseSubRip(subRip(r.cues));
        ASSERT_EQ(captions.entries.size(), r.regions.size());
        const platform::Rect area = timeline.captionArea;
        int atTop = 0;
        // Counts sentences, while the loop goes over all steps; slides and windows must not move
        // it on.
        std::size_t i = 0;
        for (const Step& step : timeline.steps) {
            if (step.kind != Step::Kind::say) continue;
            const auto& entry = captions.entries[i];
            // The caption is laid out inside its area as if that began at 0, 0. It is then moved
            // to the area's place in the picture, because the regions are given in the picture's
            // coordinates.
            const platform::Rect box =
                toolkit::captionBox(toolkit::layOutCaption(entry.text, area.width, area.height, entry.place))
                    .translated(area.left, area.top);
            // An empty box would overlap nothing and pass the check below without meaning
            // anything.
            EXPECT_FALSE(box.empty()) << step.text;
            // Every action that acts somewhere has its region; the pictures
            // shown, the hourglass and the window opening over all lie everywhere.
            const bool acts = std::any_of(step.actions.begin(), step.actions.end(), [](const Action& a) {
                return a.kind != Action::Kind::wait && a.kind != Action::Kind::show && a.kind != Action::Kind::hide &&
                       a.kind != Action::Kind::busy && a.kind != Action::Kind::open;
            });
            // Works both ways: a sentence that acts somewhere must have a region, and one that
            // does not must have none.
            EXPECT_EQ(r.regions[i].empty(), !acts) << step.text << ": each action and name has its region";
            for (const platform::Rect& region : r.regions[i])
                EXPECT_TRUE(box.intersected(region).empty())
                    << step.text << ": the caption " << box.left << "," << box.top << " " << box.width << "x"
                    << box.height << " covers " << region.left << "," << region.top << " " << region.width << "x"
                    << region.height;
            atTop += entry.place == platform::video::CaptionPlace::top;
            ++i;
        }
        // Both places have to occur. Captions all at the bottom, or all at the top, would mean
        // that the choice is not being made.
        EXPECT_GT(atTop, 0) << "some sentence speaks of the lower part of the picture";
        EXPECT_LT(atTop, static_cast<int>(i)) << "and most do not";
    }
}

// Lesson 2 starts the program as its title says: two seconds of title, then
// the desktop, the Start button held, the Start menu, Programs lit and its menu
// open, the spreadsheet's entry lit and clicked, the hourglass, the window.
TEST(LessonRecorderLesson2, StartsTheProgramFromTheStartMenuAfterTwoSecondsOfTitle) {
    const Lesson l = record("lesson2");
    // A fresh scene, on which the recorded events are played again one by one, so the states can
    // be read by name instead of from pixels.
    Scene scene(l.layout, l.pictures);
    std::vector<std::string> steps;
    std::vector<double> times;
    // Writes down a state when it differs from the last one noted, with the time it began. The
    // same name may come back later, as the desktop does.
    const auto note = [&](const std::string& what, double at) {
        if (steps.empty() || steps.back() != what) {
            steps.push_back(what);
            times.push_back(at);
        }
    };
    std::size_t overlays = 0;
    std::optional<platform::Point> clickedAt;
    const auto& events = l.recording.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        e.apply(scene);
        // Events at the same instant are all applied before anything is noted. States that exist
        // between them are seen by no one and would add false steps.
        if (i + 1 < events.size() && events[i + 1].at == e.at) continue;  // what happens at once, as one
        if (scene.windowShown()) {
            note("window", e.at);
            break;
        }
        // Only overlays beyond the number seen last time are new. With two noted and three now
        // shown, the third is written down; the count is brought up to date after the comparison.
        const std::vector<std::string> shown = scene.overlayNames();
        for (std::size_t k = overlays; k < shown.size(); ++k) note(shown[k], e.at);
        // All overlays gone at once means that the menus closed. The pointer is read at that
        // moment, as it may move on afterwards.
        if (shown.empty() && overlays > 0) {
            note("closed", e.at);
            clickedAt = scene.pointer();
        }
        overlays = shown.size();
        if (scene.busy()) note("busy", e.at);
        // The bare slide counts only with nothing over it and no hourglass, so the desktop is
        // noted a second time once the hourglass has gone.
        if (shown.empty() && !scene.busy()) note(scene.slideName(), e.at);
    }
    // The hourglass follows "closed" directly. Had it begun even slightly after the menus closed,
    // the bare desktop would have been noted between the two.
    EXPECT_EQ(steps, (std::vector<std::string>{"tytul", "pulpit", "start-wcisniety", "menu-start", "menu-start-programy",
                                               "menu-programy", "menu-programy-excel", "closed", "busy", "pulpit",
                                               "window"}));
    // Entry 1 is the desktop, whose start is the end of the title.
    ASSERT_GE(times.size(), 2u);
    EXPECT_NEAR(times[1], 2.0, 1e-9) << "the title card for the first two seconds only";
    ASSERT_TRUE(clickedAt.has_value());
    const platform::Rect excel = l.timeline.spots.at("excel");
    EXPECT_TRUE(excel.contains(*clickedAt)) << "the menus close with the click on the spreadsheet's entry";
    // The frames show the hourglass: the frame before it and the first with it differ.
    const auto busyFrame = static_cast<std::size_t>(std::ceil(times[8] * kFps - 1e-6));
    // Entry 8 of the times is "busy", going by the list checked above.
    ASSERT_LT(busyFrame, l.frames.size());
    EXPECT_NE(l.frames[busyFrame], l.frames[busyFrame - 1]);
}

TEST(LessonRecorderScene, TypingASumIntoTheSheetShowsItsResult) {
    const WindowLayout layout = loadWindowLayout(kSources / "window" / "layout.txt");
    Pictures pictures;
    pictures.windowTable = platform::Image(640, 480, platform::colors::white);
    pictures.windowEmpty = pictures.windowTable;
    Scene scene(layout, pictures);
    scene.showWindow(false);
    // Confirming an entry moves to the cell below, so the three amounts fill B2 to B4 and the
    // selection ends on B5.
    scene.selectCell(*parseCell("B2"));
    for (const char* amount : {"120,50", "89,90", "1 240"}) {
        scene.setEntry(amount);
        scene.confirmEntry();
    }
    EXPECT_EQ(cellName(scene.sheet().active), "B5");
    scene.proposeSum();
    ASSERT_NE(scene.entry(), nullptr);
    // The proposal takes in the filled cells right above the selected one and stands as an
    // unconfirmed entry until confirmEntry works it out: 120.50 + 89.90 + 1240 = 1450.40, shown
    // with a comma and a space between thousands.
    EXPECT_EQ(*scene.entry(), "=SUMA(B2:B4)");
    scene.confirmEntry();
    EXPECT_EQ(scene.sheet().cells.at(*parseCell("B5")).shown, "1 450,40");
    EXPECT_EQ(formatMoney(6098.4), "6 098,40");
    EXPECT_EQ(parseNumber("1 030,85"), 1030.85);
    // Text that is no number gives no value, rather than 0.
    EXPECT_EQ(parseNumber("premia"), std::nullopt);
}

TEST(LessonRecorderTimeline, RefusesWhatItCannotPlay) {
    // The first four are refused while the text is being parsed, without any window or picture.
    EXPECT_THROW(parseTimeline("click B2\n", "t"), std::runtime_error) << "an action before any sentence";
    EXPECT_THROW(parseTimeline("slide a\n", "t"), std::runtime_error) << "no sentence";
    EXPECT_THROW(parseTimeline("say x\n  fly B2\n", "t"), std::runtime_error);
    EXPECT_THROW(parseTimeline("window chart\nsay x\n", "t"), std::runtime_error);
    const WindowLayout layout = loadWindowLayout(kSources / "window" / "layout.txt");
    Pictures pictures;
    pictures.slides["a"] = platform::Image(640, 480);
    // Parses and then lays out, so mistakes that show only against the window or the pictures come
    // to light too. There is timing for one sentence and one slide, "a", so each text below must
    // have a single `say`.
    const auto lay = [&](const char* text) {
        return layOut(parseTimeline(text, "t"), {{1, 0.1, 0.9}}, layout, pictures);
    };
    EXPECT_THROW(lay("slide a\nsay x\n  click B2\n"), std::runtime_error) << "actions need the window";
    // The menu exists but the entry does not; the accepted line further down uses the same menu
    // with an entry that does.
    EXPECT_THROW(lay("window table\nsay x\n  menu Plik Nie-ma\n"), std::runtime_error);
    EXPECT_THROW(lay("window table\nsay x\n  click tab:9\n"), std::runtime_error);
    EXPECT_NO_THROW(lay("window table\nsay x\n  menu Plik Zapisz\n"));
    // On a slide: spots, pictures laid over it, the hourglass and the window opening.
    EXPECT_THROW(parseTimeline("spot s 1 2 0 3\nsay x\n", "t"), std::runtime_error) << "an empty spot";
    EXPECT_THROW(parseTimeline("say x\n  open chart\n", "t"), std::runtime_error);
    EXPECT_THROW(parseTimeline("say x\n  show\n", "t"), std::runtime_error);
    EXPECT_THROW(lay("slide a\nsay x\n  point spot:nowhere\n"), std::runtime_error) << "an unknown spot";
    EXPECT_THROW(lay("slide a\nsay x\n  show missing\n"), std::runtime_error) << "a picture not given";
    EXPECT_THROW(lay("slide a\nsay x\n  names status\n  type A\n"), std::runtime_error) << "typing needs the window";
    // The order matters: typing is allowed here because `open` comes before it in the same
    // sentence, while the refused case above types with the slide still showing.
    EXPECT_NO_THROW(lay("spot s 1 2 30 20\nslide a\nsay x\n  click spot:s\n  show a\n  busy 0.2\n  open empty\n  type A\n"))
        << "after it opens, the window takes what is typed";
}

}  // namespace
