// Every painted label lies inside the rectangle of its hotspot on its screen,
// and its lettering stands where the screen's description puts it.
//
// The hotspot rectangles are read from the screens' own definitions, so the
// pictures and the screens cannot drift apart. How a label's painted extent
// is found is explained in picture_test_support.h.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "picture_test_support.h"
#include "screens/uIndeks.h"
#include "screens/uS1.h"
#include "screens/uS1L1.h"
#include "shell/Unit1.h"
#include "tests/support/scenario.h"

namespace {

using platform::Rect;
using picture_test::describe;
using picture_test::differenceExtent;

// Where a label is found: labels of the shared strips in the strip rendered
// alone (the screens place it unmoved, which shared_pieces_test checks), the
// others in the screen's own picture.
struct LabelSource {
    std::string_view base;     // fixture name of the render the label is in, or empty
    std::string_view picture;  // embedded picture when `base` is empty
};
constexpr LabelSource kMenuStrip{"part_menu_strip", ""};
constexpr LabelSource kLessonStrip{"part_lesson_strip", ""};

const platform::Image& baseImage(LabelSource s) {
    return s.base.empty() ? picture_test::embedded(s.picture) : picture_test::fixture(s.base);
}
std::string fixturePrefix(LabelSource s) { return std::string(s.base.empty() ? s.picture : s.base); }

struct HotspotCase {
    std::string_view screen;
    LabelSource source;
    std::string_view label;      // the label element's id in the source
    std::string_view component;  // the hotspot over it
};

constexpr LabelSource screen(std::string_view picture) { return {"", picture}; }

constexpr HotspotCase kHotspots[] = {
    // main menu Form1
    {"main_menu", kMenuStrip, "lbl-tematy", "sTematy"},
    {"main_menu", kMenuStrip, "lbl-wyjscie", "sWyjscie"},
    {"main_menu", kMenuStrip, "lbl-quiz", "sQuiz"},
    {"main_menu", kMenuStrip, "lbl-pomoc", "sPomoc"},
    {"main_menu", kMenuStrip, "lbl-indeks", "sIndeks"},
    {"main_menu", screen("main_menu"), "lbl-sekcja1", "sSekcja1"},
    {"main_menu", screen("main_menu"), "lbl-sekcja2", "sSekcja2"},
    {"main_menu", screen("main_menu"), "lbl-sekcja3", "sSekcja3"},
    {"main_menu", kMenuStrip, "lbl-logo", "Image1"},
    // section screen fS1
    {"section", kMenuStrip, "lbl-tematy", "sTematy"},
    {"section", kMenuStrip, "lbl-wyjscie", "sWyjscie"},
    {"section", kMenuStrip, "lbl-quiz", "sQuiz"},
    {"section", kMenuStrip, "lbl-pomoc", "sPomoc"},
    {"section", kMenuStrip, "lbl-indeks", "sIndeks"},
    {"section", screen("section"), "lbl-sekcja", "Shape1"},
    {"section", screen("section"), "lbl-rozdzial1", "Shape2"},
    {"section", screen("section"), "lbl-rozdzial2", "Shape3"},
    {"section", screen("section"), "lbl-rozdzial3", "Shape4"},
    // chapter screen fS1L1
    {"chapter", kMenuStrip, "lbl-tematy", "sTematy"},
    {"chapter", kMenuStrip, "lbl-wyjscie", "sWyjscie"},
    {"chapter", kMenuStrip, "lbl-quiz", "sQuiz"},
    {"chapter", kMenuStrip, "lbl-pomoc", "sPomoc"},
    {"chapter", kMenuStrip, "lbl-indeks", "sIndeks"},
    {"chapter", screen("chapter"), "lbl-sekcja", "Shape1"},
    {"chapter", screen("chapter"), "lbl-rozdzial", "Shape2"},
    {"chapter", screen("chapter"), "lbl-lekcja1", "Shape3"},
    {"chapter", screen("chapter"), "lbl-lekcja2", "Image1"},
    // keyword index fIndeks
    {"index", kMenuStrip, "lbl-tematy", "sTematy"},
    {"index", kMenuStrip, "lbl-wyjscie", "sWyjscie"},
    {"index", kMenuStrip, "lbl-quiz", "sQuiz"},
    {"index", kMenuStrip, "lbl-pomoc", "sPomoc"},
    {"index", kMenuStrip, "lbl-indeks", "sIndeks"},
    // video lesson fVideo
    {"video_lesson", kLessonStrip, "lbl-menu", "Shape1"},
    {"video_lesson", kLessonStrip, "lbl-powtorz", "Shape2"},
    {"video_lesson", kLessonStrip, "lbl-nastepny", "Shape3"},
    {"video_lesson", kLessonStrip, "lbl-poprzedni", "Shape4"},
    {"video_lesson", kLessonStrip, "lbl-start", "sStart"},
    {"video_lesson", kLessonStrip, "lbl-excel", "Image1"},
    // screen tour fTrzecia
    {"tour", kLessonStrip, "lbl-menu", "Shape1"},
    {"tour", kLessonStrip, "lbl-powtorz", "Shape2"},
    {"tour", kLessonStrip, "lbl-nastepny", "Shape3"},
    {"tour", kLessonStrip, "lbl-poprzedni", "Shape4"},
    {"tour", kLessonStrip, "lbl-start", "sStart"},
    {"tour", kLessonStrip, "lbl-excel", "Image1"},
};

using HotspotKey = std::pair<std::string, std::string>;  // picture, component

void collect(std::map<HotspotKey, Rect>& out, std::string_view picture, toolkit::WinControl& parent) {
    for (toolkit::Control* c : parent.children()) {
        out[{std::string(picture), c->name()}] = c->bounds();
        if (auto* w = dynamic_cast<toolkit::WinControl*>(c)) collect(out, picture, *w);
    }
}

// Every component's rectangle, by the picture its screen shows, as the
// screens are built from their definitions.
std::map<HotspotKey, Rect> screenDefinitions() {
    testing_support::Scenario s;
    TForm1* mainMenu = nullptr;
    TfS1* section = nullptr;
    TfS1L1* chapter = nullptr;
    TfIndeks* index = nullptr;
    TfVideo* video = nullptr;
    TfTrzecia* tour = nullptr;
    std::map<HotspotKey, Rect> rects;
    collect(rects, "main_menu", s.app().create(mainMenu));
    collect(rects, "section", s.app().create(section));
    collect(rects, "chapter", s.app().create(chapter));
    collect(rects, "index", s.app().create(index));
    collect(rects, "video_lesson", s.app().create(video));
    collect(rects, "tour", s.app().create(tour));
    return rects;
}

TEST(LabelPlacement, EveryPaintedLabelLiesInsideItsHotspot) {
    const auto definitions = screenDefinitions();
    for (const auto& c : kHotspots) {
        SCOPED_TRACE(std::string(c.screen) + " " + std::string(c.component) + " over " + std::string(c.label));
        const auto painted = differenceExtent(baseImage(c.source),
                                              picture_test::fixture(fixturePrefix(c.source) + "__" + std::string(c.label)),
                                              picture_test::kPainted);
        const auto found = definitions.find({std::string(c.screen), std::string(c.component)});
        ASSERT_NE(found, definitions.end()) << "the screen has no such component";
        const Rect hotspot = found->second;
        EXPECT_TRUE(picture_test::liesInside(painted, hotspot))
            << "painted " << describe(painted) << ", hotspot " << describe(hotspot);
    }
}

// Where the description places each label's lettering, in inclusive pixel
// columns and rows; -1 where it gives no value. `centre` is the column the
// lettering is centred on, or -1.
struct GlyphCase {
    LabelSource source;
    std::string_view label;
    int left, top, right, bottom;
    int centre;
};

// The description gives these places as approximate ("about").
constexpr int kTolerance = 4;

constexpr GlyphCase kGlyphs[] = {
    {kMenuStrip, "lbl-tematy", 32, 26, 105, 37, -1},
    {kMenuStrip, "lbl-indeks", 34, 68, 101, 79, -1},
    {kMenuStrip, "lbl-pomoc", 35, 110, 101, 121, -1},
    {kMenuStrip, "lbl-quiz", 46, 152, 90, 167, -1},
    {kMenuStrip, "lbl-wyjscie", 31, 194, 107, 205, -1},
    {kMenuStrip, "lbl-logo", 10, 500, 125, 560, -1},
    {screen("main_menu"), "lbl-sekcja1", -1, 217, 772, 275, -1},
    {screen("main_menu"), "lbl-sekcja2", -1, 338, 772, 397, -1},
    {screen("main_menu"), "lbl-sekcja3", -1, 465, 772, 524, -1},
    {screen("section"), "lbl-sekcja", -1, 217, 770, 275, -1},
    {screen("section"), "lbl-rozdzial1", -1, 343, 770, 358, -1},
    {screen("section"), "lbl-rozdzial2", -1, 395, 770, 438, -1},
    {screen("section"), "lbl-rozdzial3", -1, 474, 770, 517, -1},
    {screen("chapter"), "lbl-sekcja", -1, 217, 770, 275, -1},
    {screen("chapter"), "lbl-rozdzial", -1, 319, 770, 334, -1},
    {screen("chapter"), "lbl-lekcja1", 656, 415, 767, 432, -1},
    {screen("chapter"), "lbl-lekcja2", 529, 464, 767, 494, -1},
    {screen("index"), "lbl-naglowek", 240, 190, 309, 202, -1},
    {kLessonStrip, "lbl-start", -1, 25, -1, 36, 68},
    {kLessonStrip, "lbl-powtorz", -1, 62, -1, 78, 68},
    {kLessonStrip, "lbl-nastepny", -1, 109, -1, 123, 68},
    {kLessonStrip, "lbl-poprzedni", -1, 151, -1, 162, 68},
    {kLessonStrip, "lbl-menu", -1, 193, -1, 204, 68},
    {kLessonStrip, "lbl-excel", -1, 235, -1, 246, 68},
    {kLessonStrip, "lbl-logo", -1, 498, -1, 553, -1},
};

void expectNear(std::string_view edge, int actual, int described) {
    if (described < 0) return;
    EXPECT_LE(std::abs(actual - described), kTolerance) << edge << " is " << actual << ", described " << described;
}

TEST(LabelPlacement, LetteringStandsWhereTheDescriptionPutsIt) {
    for (const auto& c : kGlyphs) {
        SCOPED_TRACE(fixturePrefix(c.source) + " " + std::string(c.label));
        const auto glyphs = differenceExtent(
            baseImage(c.source), picture_test::fixture(fixturePrefix(c.source) + "__" + std::string(c.label) + "__ink"),
            picture_test::kGlyphs);
        ASSERT_FALSE(glyphs.empty()) << "the label paints no lettering";
        expectNear("left", glyphs.left, c.left);
        expectNear("top", glyphs.top, c.top);
        expectNear("right", glyphs.right() - 1, c.right);
        expectNear("bottom", glyphs.bottom() - 1, c.bottom);
        if (c.centre >= 0) {
            const int centre2 = glyphs.left + glyphs.right() - 1;  // twice the centre column
            EXPECT_LE(std::abs(centre2 - 2 * c.centre), 4) << "centred on " << centre2 / 2.0;
        }
    }
}

}  // namespace
