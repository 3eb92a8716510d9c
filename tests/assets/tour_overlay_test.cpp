// The screen tour's overlays: each is the tour picture beneath it with the
// explained part outlined in yellow and a callout within its given place, and
// the nine red dots stand on their hotspots.
#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

#include "picture_test_support.h"
#include "tests/support/screen_tables.h"
#include "tests/support/tour_table.h"

namespace {

using platform::Point;
using platform::Rect;
using picture_test::describe;
using course_tables::kNotGiven;
using course_tables::kTourDots;
using course_tables::TourDot;

// The embedded picture of a callout, named after its component.
std::string pictureOf(const TourDot& d) {
    std::string name = "tour_";
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // may hold.
    for (char c : d.overlay) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Where the tour screen places a callout.
Point placeOf(const TourDot& d) {
    for (const auto& row : course_tables::kTour)
        if (row.name == d.overlay) return {row.rect->left, row.rect->top};
    // A dot whose callout has no row in the table stops the test here instead of being compared at
    // a made-up place.
    throw std::logic_error("no such callout");
}

// Forms the name of the render in which one layer is hidden: "tour_io1" and "note" give
// "tour_io1__note".
std::string withoutLayer(std::string_view picture, std::string_view layer) {
    return std::string(picture) + "__" + std::string(layer);
}

TEST(TourOverlays, WithoutTheCalloutEachIsTheTourBeneathIt) {
    const auto& tour = picture_test::embedded("tour");
    for (const auto& d : kTourDots) {
        SCOPED_TRACE(d.overlay);
        const auto& bare = picture_test::fixture(withoutLayer(pictureOf(d), "callout"));
        // The tolerance is left at 0, so every pixel must match. Pixel 0, 0 of the bare render is
        // compared with the tour's pixel at the callout's place, and the rest follow from there.
        EXPECT_TRUE(picture_test::samePixels(bare, bare.bounds(), tour, placeOf(d)));
    }
}

TEST(TourOverlays, CalloutAndArrowKeepWithinTheirPlace) {
    for (const auto& d : kTourDots) {
        SCOPED_TRACE(d.overlay);
        // Comparing with the render that lacks the note leaves just what the note paints, in the
        // overlay's own coordinates; d.callout must use the same ones.
        const auto note = picture_test::differenceExtent(
            picture_test::embedded(pictureOf(d)), picture_test::fixture(withoutLayer(pictureOf(d), "note")),
            picture_test::kPainted);
        const Rect callout = d.callout.rect();
        EXPECT_TRUE(picture_test::liesInside(note, callout)) << describe(note) << " outside " << describe(callout);
        // and it is a real callout, not a speck: it fills most of its place
        EXPECT_GE(note.width * 10, callout.width * 9) << describe(note);
        // Nine tenths in whole numbers, without rounding: a place 50 high needs a note at least 45
        // high.
        EXPECT_GE(note.height * 10, callout.height * 9) << describe(note);
    }
}

TEST(TourOverlays, TheExplainedPartIsOutlinedInYellow) {
    for (const auto& d : kTourDots) {
        SCOPED_TRACE(d.overlay);
        const auto& image = picture_test::embedded(pictureOf(d));
        const auto outline = picture_test::differenceExtent(
            image, picture_test::fixture(withoutLayer(pictureOf(d), "highlight")), picture_test::kPainted);
        // An outline without a given top means that the overlay has none, so hiding the layer must
        // change nothing visible. The `continue` keeps the marker value out of the comparisons
        // below.
        if (d.outline.top == kNotGiven) {
            EXPECT_TRUE(outline.empty()) << describe(outline);
            continue;
        }
        ASSERT_FALSE(outline.empty());
        EXPECT_EQ(outline.top, d.outline.top);
        // The table names the last row itself, while bottom() is one past it.
        EXPECT_EQ(outline.bottom() - 1, d.outline.bottom);
        // One marker in `left` stands for both sides: without it neither column is checked, only
        // the rows.
        if (d.outline.left != kNotGiven) {
            EXPECT_EQ(outline.left, d.outline.left);
            EXPECT_EQ(outline.right() - 1, d.outline.right);
        }
        // The middle of the lowest row is sampled because it keeps away from the corners. With
        // left 10 and right() 31 it is column 20.
        const int midColumn = (outline.left + outline.right()) / 2;
        EXPECT_EQ(image.at(midColumn, outline.bottom() - 1), platform::colors::yellow) << "column " << midColumn;
    }
}

// A dot's hotspot rectangle, as the tour screen places it.
Rect hotspotOf(const TourDot& d) {
    for (const auto& row : course_tables::kTour)
        if (row.name == d.hotspot) return *row.rect;
    throw std::logic_error("no such hotspot");
}

// The limits leave some room around pure red but turn away edge pixels blended far towards a light
// ground.
bool isRed(platform::Pixel p) {
    return platform::redOf(p) >= 200 && platform::greenOf(p) <= 80 && platform::blueOf(p) <= 80;
}

// The solidly red pixels near a dot's place.
Rect redExtent(const platform::Image& image, Point corner) {
    Rect found;
    // Searches 21 by 21 pixels, six beyond the 9 by 9 dot on each side, so that a dot slightly out
    // of place is found whole and then fails the containment check. The bounds test must come
    // before at(), as a dot near the border makes the window reach outside the image.
    for (int y = corner.y - 6; y < corner.y + 15; ++y)
        for (int x = corner.x - 6; x < corner.x + 15; ++x)
            if (image.bounds().contains({x, y}) && isRed(image.at(x, y))) found = found.united({x, y, 1, 1});
    return found;
}

TEST(TourOverlays, RedDotsStandOnTheirHotspots) {
    const auto& tour = picture_test::embedded("tour");
    for (const auto& d : kTourDots) {
        SCOPED_TRACE(d.hotspot);
        const auto red = redExtent(tour, d.corner);
        EXPECT_TRUE(picture_test::liesInside(red, {d.corner.x, d.corner.y, 9, 9})) << describe(red);
        // Seven of nine pixels are enough, since the rim of a round dot is blended and may not
        // count as red.
        EXPECT_GE(red.width, 7);
        EXPECT_GE(red.height, 7);
        const Rect hotspot = hotspotOf(d);
        EXPECT_TRUE(picture_test::liesInside(red, hotspot)) << describe(red) << " hotspot " << describe(hotspot);
    }
}

TEST(TourOverlays, RedDotsAreRepeatedInTheOverlays) {
    for (const auto& o : kTourDots) {
        const auto& image = picture_test::embedded(pictureOf(o));
        const Point at = placeOf(o);
        const Rect place{at.x, at.y, image.width(), image.height()};
        for (const auto& d : kTourDots) {
            // The middle pixel of a 9 by 9 dot lies 4 from its corner.
            const Point centre{d.corner.x + 4, d.corner.y + 4};
            // Each overlay is checked against all dots, but only those whose centre falls within
            // its area can appear in it.
            if (!place.contains(centre)) continue;
            SCOPED_TRACE(std::string(o.overlay) + " dot " + std::string(d.hotspot));
            // Turns tour coordinates into overlay ones: for an overlay placed at 100, 50, a centre
            // at 120, 60 is read at 20, 10.
            EXPECT_TRUE(isRed(image.at(centre.x - at.x, centre.y - at.y)));
        }
    }
}

}  // namespace
