// Every painted label lies inside the rectangle of its hotspot on its screen,
// and its lettering stands where the screen's description puts it.
//
// The hotspot rectangles are copied from the screens' component tables
// (Left, Top, Width, Height) until the screens' own definitions can be read.
// How a label's painted extent is found is explained in picture_test_support.h.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "picture_test_support.h"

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
    Rect hotspot;
};

constexpr LabelSource screen(std::string_view picture) { return {"", picture}; }

constexpr HotspotCase kHotspots[] = {
    // main menu Form1
    {"main_menu", kMenuStrip, "lbl-tematy", "sTematy", {24, 21, 91, 25}},
    {"main_menu", kMenuStrip, "lbl-wyjscie", "sWyjscie", {18, 181, 106, 35}},
    {"main_menu", kMenuStrip, "lbl-quiz", "sQuiz", {21, 142, 101, 37}},
    {"main_menu", kMenuStrip, "lbl-pomoc", "sPomoc", {18, 101, 100, 34}},
    {"main_menu", kMenuStrip, "lbl-indeks", "sIndeks", {22, 58, 95, 33}},
    {"main_menu", screen("main_menu"), "lbl-sekcja1", "sSekcja1", {310, 207, 471, 78}},
    {"main_menu", screen("main_menu"), "lbl-sekcja2", "sSekcja2", {248, 330, 537, 77}},
    {"main_menu", screen("main_menu"), "lbl-sekcja3", "sSekcja3", {216, 460, 565, 83}},
    {"main_menu", kMenuStrip, "lbl-logo", "Image1", {10, 474, 123, 87}},
    // section screen fS1
    {"section", kMenuStrip, "lbl-tematy", "sTematy", {24, 21, 91, 25}},
    {"section", kMenuStrip, "lbl-wyjscie", "sWyjscie", {18, 181, 106, 35}},
    {"section", kMenuStrip, "lbl-quiz", "sQuiz", {19, 142, 101, 37}},
    {"section", kMenuStrip, "lbl-pomoc", "sPomoc", {18, 101, 100, 34}},
    {"section", kMenuStrip, "lbl-indeks", "sIndeks", {22, 58, 95, 33}},
    {"section", screen("section"), "lbl-sekcja", "Shape1", {316, 208, 475, 81}},
    {"section", screen("section"), "lbl-rozdzial1", "Shape2", {392, 332, 393, 45}},
    {"section", screen("section"), "lbl-rozdzial2", "Shape3", {392, 389, 393, 56}},
    {"section", screen("section"), "lbl-rozdzial3", "Shape4", {400, 464, 385, 85}},
    // chapter screen fS1L1
    {"chapter", kMenuStrip, "lbl-tematy", "sTematy", {24, 21, 91, 25}},
    {"chapter", kMenuStrip, "lbl-wyjscie", "sWyjscie", {14, 185, 106, 35}},
    {"chapter", kMenuStrip, "lbl-quiz", "sQuiz", {19, 142, 101, 37}},
    {"chapter", kMenuStrip, "lbl-pomoc", "sPomoc", {18, 101, 100, 34}},
    {"chapter", kMenuStrip, "lbl-indeks", "sIndeks", {22, 58, 95, 33}},
    {"chapter", screen("chapter"), "lbl-sekcja", "Shape1", {312, 211, 470, 77}},
    {"chapter", screen("chapter"), "lbl-rozdzial", "Shape2", {380, 309, 397, 35}},
    {"chapter", screen("chapter"), "lbl-lekcja1", "Shape3", {642, 410, 132, 31}},
    {"chapter", screen("chapter"), "lbl-lekcja2", "Image1", {516, 456, 269, 53}},
    // keyword index fIndeks
    {"index", kMenuStrip, "lbl-tematy", "sTematy", {24, 21, 91, 25}},
    {"index", kMenuStrip, "lbl-wyjscie", "sWyjscie", {18, 185, 106, 35}},
    {"index", kMenuStrip, "lbl-quiz", "sQuiz", {19, 142, 101, 37}},
    {"index", kMenuStrip, "lbl-pomoc", "sPomoc", {18, 97, 100, 34}},
    {"index", kMenuStrip, "lbl-indeks", "sIndeks", {22, 58, 95, 33}},
    // video lesson fVideo
    {"video_lesson", kLessonStrip, "lbl-menu", "Shape1", {32, 185, 77, 30}},
    {"video_lesson", kLessonStrip, "lbl-powtorz", "Shape2", {15, 59, 116, 38}},
    {"video_lesson", kLessonStrip, "lbl-nastepny", "Shape3", {13, 104, 118, 38}},
    {"video_lesson", kLessonStrip, "lbl-poprzedni", "Shape4", {10, 141, 119, 36}},
    {"video_lesson", kLessonStrip, "lbl-start", "sStart", {29, 21, 77, 24}},
    {"video_lesson", kLessonStrip, "lbl-excel", "Image1", {32, 224, 81, 33}},
    // screen tour fTrzecia
    {"tour", kLessonStrip, "lbl-menu", "Shape1", {32, 181, 77, 30}},
    {"tour", kLessonStrip, "lbl-powtorz", "Shape2", {15, 55, 116, 38}},
    {"tour", kLessonStrip, "lbl-nastepny", "Shape3", {9, 96, 118, 38}},
    {"tour", kLessonStrip, "lbl-poprzedni", "Shape4", {10, 141, 119, 36}},
    {"tour", kLessonStrip, "lbl-start", "sStart", {29, 21, 77, 24}},
    {"tour", kLessonStrip, "lbl-excel", "Image1", {32, 226, 77, 31}},
};

TEST(LabelPlacement, EveryPaintedLabelLiesInsideItsHotspot) {
    for (const auto& c : kHotspots) {
        SCOPED_TRACE(std::string(c.screen) + " " + std::string(c.component) + " over " + std::string(c.label));
        const auto painted = differenceExtent(baseImage(c.source),
                                              picture_test::fixture(fixturePrefix(c.source) + "__" + std::string(c.label)),
                                              picture_test::kPainted);
        EXPECT_TRUE(picture_test::liesInside(painted, c.hotspot))
            << "painted " << describe(painted) << ", hotspot " << describe(c.hotspot);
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
