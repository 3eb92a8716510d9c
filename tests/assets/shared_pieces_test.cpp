// The pieces that several pictures share are the same pixel for pixel where
// the screens' descriptions say so, and the small pictures that take the place
// of a part of a screen fit into it without a seam.
#include <gtest/gtest.h>

#include <string_view>

#include "picture_test_support.h"

namespace {

using platform::Point;
using platform::Rect;
using picture_test::samePixels;

// The menu strip: x 9 to 129, from y 6 to the bottom edge.
constexpr Rect kMenuStrip{9, 6, 121, 594};
// The lesson strip: x 8 to 129, from y 5 to the bottom edge.
constexpr Rect kLessonStrip{8, 5, 122, 595};

TEST(SharedPieces, MenuStripIsTheSameOnEveryMenuScreen) {
    // The strip rendered alone is where its labels are measured; the screens show exactly it.
    const auto& strip = picture_test::fixture("part_menu_strip");
    for (std::string_view screen : {"main_menu", "section", "chapter", "index"}) {
        SCOPED_TRACE(screen);
        EXPECT_TRUE(samePixels(picture_test::embedded(screen), kMenuStrip, strip, {kMenuStrip.left, kMenuStrip.top}));
    }
}

TEST(SharedPieces, LessonStripIsTheSameOnBothLessonScreens) {
    const auto& strip = picture_test::fixture("part_lesson_strip");
    for (std::string_view screen : {"video_lesson", "tour"}) {
        SCOPED_TRACE(screen);
        EXPECT_TRUE(
            samePixels(picture_test::embedded(screen), kLessonStrip, strip, {kLessonStrip.left, kLessonStrip.top}));
    }
}

TEST(SharedPieces, SectionAndChapterDifferOnlyInTheirPanelTexts) {
    const auto& section = picture_test::embedded("section");
    const auto& chapter = picture_test::embedded("chapter");
    const Rect panelInside{210, 160, 576, 420};
    const auto differ = picture_test::differenceExtent(section, chapter, 1);
    EXPECT_TRUE(picture_test::liesInside(differ, panelInside)) << picture_test::describe(differ);
}

// A picture laid over a screen at `at` agrees with the screen along its whole
// border, two pixels deep, where its own lettering does not reach. One level
// of difference is allowed: rsvg-convert evaluates a gradient under the
// patch's shifted origin with a rounding that may differ by one.
void expectSeamless(std::string_view picture, std::string_view screen, Point at) {
    SCOPED_TRACE(std::string(picture) + " on " + std::string(screen));
    const auto& patch = picture_test::embedded(picture);
    const auto& ground = picture_test::embedded(screen);
    const int w = patch.width(), h = patch.height();
    for (const Rect band : {Rect{0, 0, w, 2}, Rect{0, h - 2, w, 2}, Rect{0, 0, 2, h}, Rect{w - 2, 0, 2, h}})
        EXPECT_TRUE(samePixels(patch, band, ground, {at.x + band.left, at.y + band.top}, 1))
            << "border band " << picture_test::describe(band);
}

TEST(SharedPieces, PauseAndBackFitTheStripBeneathThem) {
    expectSeamless("pause", "video_lesson", {23, 14});
    expectSeamless("pause", "tour", {23, 14});
    expectSeamless("back", "tour", {28, 265});
}

}  // namespace
