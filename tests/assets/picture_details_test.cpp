// Particular promises of single pictures that the screens rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "picture_test_support.h"

namespace {

using platform::Pixel;
using platform::Rect;
using platform::rgb;

// The rectangle is half-open: its right() column and bottom() row are not read, and an empty one
// counts 0. The predicate is a plain function pointer, so a lambda passed here must capture
// nothing.
int countWhere(const platform::Image& image, Rect r, bool (*pred)(Pixel)) {
    int n = 0;
    for (int y = r.top; y < r.bottom(); ++y)
        for (int x = r.left; x < r.right(); ++x) n += pred(image.at(x, y)) ? 1 : 0;
    return n;
}

TEST(PictureDetails, ArrowIsSolidYellowWithNothingAroundIt) {
    const auto& arrow = picture_test::embedded("arrow");
    // the shaft over the top three quarters, two thirds of the width
    EXPECT_EQ(arrow.at(20, 10), platform::colors::yellow);
    // Two thirds of 40 columns is about 27, so a centred shaft runs from about column 7 to 33.
    // Columns 9 and 30 lie just inside its edges, while 4 and 39 below lie outside.
    EXPECT_EQ(arrow.at(9, 60), platform::colors::yellow);
    EXPECT_EQ(arrow.at(30, 60), platform::colors::yellow);
    // beside the shaft the background shows through
    for (int y : {0, 30, 65}) {
        // Only alpha is compared, because the colour stored in a fully transparent pixel has no
        // visible effect.
        EXPECT_EQ(platform::alphaOf(arrow.at(0, y)), 0) << y;
        EXPECT_EQ(platform::alphaOf(arrow.at(4, y)), 0) << y;
        EXPECT_EQ(platform::alphaOf(arrow.at(39, y)), 0) << y;
    }
    // the head across the full width, its point at the bottom centre
    EXPECT_EQ(arrow.at(3, 72), platform::colors::yellow);
    EXPECT_EQ(arrow.at(36, 72), platform::colors::yellow);
    EXPECT_EQ(platform::alphaOf(arrow.at(0, 93)), 0);
    EXPECT_EQ(platform::alphaOf(arrow.at(39, 93)), 0);
    // The tip is tested one row above the last and need only be partly covered, since a point
    // narrower than a pixel is blended with the transparent ground.
    EXPECT_GT(platform::alphaOf(arrow.at(19, 92)), 0);
}

TEST(PictureDetails, IconUsesOnlyTheSixteenStandardColours) {
    constexpr std::array<Pixel, 16> standard{
        rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
        rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
        rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
        rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};
    const auto& icon = picture_test::embedded("icon32");
    int used = 0;
    std::array<bool, 16> seen{};
    for (Pixel p : icon.pixels()) {
        const auto found = std::find(standard.begin(), standard.end(), p);
        // This must be an ASSERT: for a colour not in the list, found - begin would be 16, one
        // past the end of `seen`. Equality is exact, so a single blended edge pixel already fails.
        ASSERT_NE(found, standard.end()) << std::hex << p;
        seen[static_cast<std::size_t>(found - standard.begin())] = true;
    }
    // Counts distinct colours, not pixels, so a large area of one colour adds just 1.
    for (bool s : seen) used += s ? 1 : 0;
    EXPECT_GE(used, 4) << "a drawing, not a flat square";
    EXPECT_EQ(icon.at(31, 0), rgb(192, 192, 192)) << "light grey ground";
}

TEST(PictureDetails, IndexPanelIsPureWhiteWhereTheListAndArrowsLie) {
    const auto& index = picture_test::embedded("index");
    // everything the heading touches, however faintly
    const auto heading = picture_test::differenceExtent(index, picture_test::fixture("index__lbl-naglowek"), 1);
    // Spans x 242-746 and y 188-546. The lower arrow, ending at column 712 and row 507, fits with
    // room to spare.
    const Rect white{242, 188, 505, 359};
    // `heading` is one bounding rectangle, so the gaps between its letters are exempt from the
    // white check too.
    for (int y = white.top; y < white.bottom(); ++y)
        for (int x = white.left; x < white.right(); ++x)
            if (!heading.contains({x, y})) {
                ASSERT_EQ(index.at(x, y), platform::colors::white) << x << "," << y;
            }
    // the list's box and both arrows lie on it
    for (const Rect r : {Rect{272, 232, 369, 279}, Rect{656, 232, 58, 54}, Rect{656, 456, 57, 52}})
        EXPECT_TRUE(picture_test::liesInside(r, white));
}

TEST(PictureDetails, IndexArrowsStandOnWhite) {
    for (const char* name : {"index_up", "index_up_pressed", "index_down", "index_down_pressed"}) {
        SCOPED_TRACE(name);
        const auto& arrow = picture_test::embedded(name);
        EXPECT_EQ(arrow.at(0, 0), platform::colors::white);
        EXPECT_EQ(arrow.at(arrow.width() - 1, 0), platform::colors::white);
        // White fails on its red of 255, so the ground is not counted. A pixel of red 100, green
        // 150, blue 200 passes all three limits.
        const int blue = countWhere(arrow, arrow.bounds(), [](Pixel p) {
            return platform::blueOf(p) > 150 && platform::redOf(p) < 120 && platform::greenOf(p) < 160;
        });
        // The smallest of the four, index_up at 55 by 49, has 2695 pixels, so the face must cover
        // more than about a ninth of it.
        EXPECT_GT(blue, 300) << "a blue face";
    }
}

TEST(PictureDetails, NoticeLeavesItsButtonsPlaceYellow) {
    const auto& notice = picture_test::embedded("notice");
    const Rect button{496, 324, 75, 25};
    // Counting the pixels that are not yellow and expecting 0 makes all 75 * 25 = 1875 of them
    // match exactly; lettering or a blended edge reaching into the place would show up as a count
    // above 0.
    EXPECT_EQ(countWhere(notice, button, [](Pixel p) { return p != platform::colors::yellow; }), 0);
    // Only pure black counts, so the softened edges of the letters do not help to reach the 2000.
    const int black = countWhere(notice, notice.bounds(), [](Pixel p) { return p == platform::colors::black; });
    EXPECT_GT(black, 2000) << "black lettering";
}

TEST(PictureDetails, MainMenuKeepsThePlayLabelsGroundAtItsPlace) {
    // The program shows "PLAY" at 48, 580 on an opaque ground of red 12, green 17, blue 122.
    const auto& menu = picture_test::embedded("main_menu");
    // The 39 by 16 area must be one flat colour, or the opaque label would show as a patch against
    // the picture around it.
    EXPECT_EQ(countWhere(menu, {48, 580, 39, 16}, [](Pixel p) { return p != rgb(12, 17, 122); }), 0);
}

TEST(PictureDetails, SplashTabletIsBlackAlongItsLeftEdge) {
    const auto& splash = picture_test::embedded("splash");
    for (int y = 0; y < splash.height(); ++y) EXPECT_EQ(splash.at(0, y), platform::colors::black) << y;
}

}  // namespace
