// The screen tour's overlays: each is the tour picture beneath it with the
// explained part outlined in yellow and a callout within its given place, and
// the nine red dots stand on their hotspots.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "picture_test_support.h"

namespace {

using platform::Point;
using platform::Rect;
using picture_test::describe;

constexpr int kNone = -1;

struct OverlayCase {
    std::string_view picture;
    std::string_view component;
    Point at;  // its place on the tour screen
    // the yellow outline's columns and rows (inclusive, overlay pixels); kNone where not given
    int outlineLeft, outlineTop, outlineRight, outlineBottom;
    Rect callout;  // the columns and rows the callout and its arrow keep within
};

constexpr Rect span(int left, int top, int right, int bottom) { return {left, top, right - left + 1, bottom - top + 1}; }

constexpr OverlayCase kOverlays[] = {
    {"tour_io1", "IO1", {160, 133}, kNone, 3, kNone, 22, span(439, 18, 590, 129)},
    {"tour_io2", "IO2", {160, 133}, kNone, 24, kNone, 53, span(418, 32, 588, 122)},
    {"tour_io3", "IO3", {160, 133}, kNone, 54, kNone, 83, span(422, 27, 590, 109)},
    {"tour_io4", "IO4", {160, 133}, kNone, 83, kNone, 104, span(430, 51, 598, 133)},
    {"tour_io8", "iO8", {160, 133}, 27, 104, 623, 122, span(354, 33, 524, 123)},
    {"tour_io5", "iO5", {160, 248}, 3, 5, 28, 315, span(6, 84, 157, 195)},
    {"tour_io6", "iO6", {183, 251}, kNone, kNone, kNone, kNone, span(6, 17, 157, 131)},
    {"tour_io9", "iO9", {160, 488}, 61, 75, 304, 92, span(300, 5, 470, 95)},
    {"tour_io7", "iO7", {160, 488}, kNone, 91, kNone, 111, span(187, 17, 357, 107)},
};

std::string withoutLayer(std::string_view picture, std::string_view layer) {
    return std::string(picture) + "__" + std::string(layer);
}

TEST(TourOverlays, WithoutTheCalloutEachIsTheTourBeneathIt) {
    const auto& tour = picture_test::embedded("tour");
    for (const auto& o : kOverlays) {
        SCOPED_TRACE(o.component);
        const auto& bare = picture_test::fixture(withoutLayer(o.picture, "callout"));
        EXPECT_TRUE(picture_test::samePixels(bare, bare.bounds(), tour, o.at));
    }
}

TEST(TourOverlays, CalloutAndArrowKeepWithinTheirPlace) {
    for (const auto& o : kOverlays) {
        SCOPED_TRACE(o.component);
        const auto note = picture_test::differenceExtent(
            picture_test::embedded(o.picture), picture_test::fixture(withoutLayer(o.picture, "note")),
            picture_test::kPainted);
        EXPECT_TRUE(picture_test::liesInside(note, o.callout)) << describe(note) << " outside " << describe(o.callout);
        // and it is a real callout, not a speck: it fills most of its place
        EXPECT_GE(note.width * 10, o.callout.width * 9) << describe(note);
        EXPECT_GE(note.height * 10, o.callout.height * 9) << describe(note);
    }
}

TEST(TourOverlays, TheExplainedPartIsOutlinedInYellow) {
    for (const auto& o : kOverlays) {
        SCOPED_TRACE(o.component);
        const auto& image = picture_test::embedded(o.picture);
        const auto outline = picture_test::differenceExtent(
            image, picture_test::fixture(withoutLayer(o.picture, "highlight")), picture_test::kPainted);
        if (o.outlineTop == kNone) {
            EXPECT_TRUE(outline.empty()) << describe(outline);
            continue;
        }
        ASSERT_FALSE(outline.empty());
        EXPECT_EQ(outline.top, o.outlineTop);
        EXPECT_EQ(outline.bottom() - 1, o.outlineBottom);
        if (o.outlineLeft != kNone) {
            EXPECT_EQ(outline.left, o.outlineLeft);
            EXPECT_EQ(outline.right() - 1, o.outlineRight);
        }
        const int midColumn = (outline.left + outline.right()) / 2;
        EXPECT_EQ(image.at(midColumn, outline.bottom() - 1), platform::colors::yellow) << "column " << midColumn;
    }
}

struct Dot {
    std::string_view hotspot;
    Point corner;  // top-left corner of the 9 x 9 dot on the screen
    Rect rect;     // the hotspot's rectangle
};

constexpr Dot kDots[] = {
    {"I1", {162, 136}, {156, 132, 17, 17}}, {"I2", {162, 158}, {156, 152, 17, 17}},
    {"i3", {162, 188}, {156, 184, 17, 17}}, {"I4", {162, 218}, {160, 216, 17, 17}},
    {"I8", {186, 238}, {184, 232, 13, 17}}, {"I5", {163, 255}, {160, 252, 17, 17}},
    {"I6", {211, 255}, {212, 252, 13, 13}}, {"I9", {222, 563}, {216, 556, 17, 17}},
    {"I7", {162, 579}, {160, 572, 17, 17}},
};

bool isRed(platform::Pixel p) {
    return platform::redOf(p) >= 200 && platform::greenOf(p) <= 80 && platform::blueOf(p) <= 80;
}

// The solidly red pixels near a dot's place.
Rect redExtent(const platform::Image& image, Point corner) {
    Rect found;
    for (int y = corner.y - 6; y < corner.y + 15; ++y)
        for (int x = corner.x - 6; x < corner.x + 15; ++x)
            if (image.bounds().contains({x, y}) && isRed(image.at(x, y))) found = found.united({x, y, 1, 1});
    return found;
}

TEST(TourOverlays, RedDotsStandOnTheirHotspots) {
    const auto& tour = picture_test::embedded("tour");
    for (const auto& d : kDots) {
        SCOPED_TRACE(d.hotspot);
        const auto red = redExtent(tour, d.corner);
        EXPECT_TRUE(picture_test::liesInside(red, {d.corner.x, d.corner.y, 9, 9})) << describe(red);
        EXPECT_GE(red.width, 7);
        EXPECT_GE(red.height, 7);
        EXPECT_TRUE(picture_test::liesInside(red, d.rect)) << describe(red) << " hotspot " << describe(d.rect);
    }
}

TEST(TourOverlays, RedDotsAreRepeatedInTheOverlays) {
    for (const auto& o : kOverlays) {
        const auto& image = picture_test::embedded(o.picture);
        const Rect place{o.at.x, o.at.y, image.width(), image.height()};
        for (const auto& d : kDots) {
            const Point centre{d.corner.x + 4, d.corner.y + 4};
            if (!place.contains(centre)) continue;
            SCOPED_TRACE(std::string(o.component) + " dot " + std::string(d.hotspot));
            EXPECT_TRUE(isRed(image.at(centre.x - o.at.x, centre.y - o.at.y)));
        }
    }
}

}  // namespace
