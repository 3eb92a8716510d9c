// The rule by which the SDL backend places the desktop in its window and maps
// the pointer back: the desktop pixel under the pointer is the one whose
// image covers the centre of the screen pixel, as nearest-neighbour scaling
// draws it. The end-to-end tests check the same on a real X server.
#include <gtest/gtest.h>

#include "platform/sdl/desktop_scaler.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using platform::Point;
using platform::Rect;
using platform::sdl::SdlBackend;

TEST(Viewport, IsTheLargestCentredRectangleOfTheDesktopsAspect) {
    const struct {
        int w, h;
        Rect expected;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},     {1600, 1200, {0, 0, 1600, 1200}}, {1000, 700, {33, 0, 933, 700}},
        {1280, 1024, {0, 32, 1280, 960}}, {1920, 1080, {240, 0, 1440, 1080}}, {0, 600, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlBackend::viewport(800, 600, c.w, c.h), c.expected) << c.w << " x " << c.h;
}

TEST(Viewport, ThePointerMapsToTheDesktopPixelShownUnderIt) {
    const struct {
        Rect viewport;
        Point screen, desktop;
    } cases[] = {
        {{0, 0, 1600, 1200}, {0, 0}, {0, 0}},        {{0, 0, 1600, 1200}, {1, 1}, {0, 0}},
        {{0, 0, 1600, 1200}, {2, 3}, {1, 1}},        {{0, 0, 1600, 1200}, {1599, 1199}, {799, 599}},
        {{0, 32, 1280, 960}, {1, 31}, {0, 0}},       {{0, 32, 1280, 960}, {2, 33}, {1, 0}},
        {{0, 32, 1280, 960}, {7, 991}, {4, 599}},    {{0, 32, 1280, 960}, {1300, 1023}, {799, 599}},
        {{33, 0, 933, 700}, {33 + 466, 0}, {400, 0}}, {{33, 0, 933, 700}, {33 + 465, 0}, {399, 0}},
        {{33, 0, 933, 700}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlBackend::desktopPixelAt(c.viewport, 800, 600, c.screen.x, c.screen.y), c.desktop)
            << c.screen.x << "," << c.screen.y << " in " << c.viewport.width << " x " << c.viewport.height;
}

TEST(Viewport, TheWindowStartsAtTheLargestWholeMultipleThatFits) {
    EXPECT_EQ(SdlBackend::fittingScale(800, 600, 800, 560), 1);
    EXPECT_EQ(SdlBackend::fittingScale(800, 600, 1600, 1200), 2);
    EXPECT_EQ(SdlBackend::fittingScale(800, 600, 1599, 1300), 1);
    EXPECT_EQ(SdlBackend::fittingScale(800, 600, 2560, 1400), 2);
}

namespace scaling {

using platform::Image;
using platform::Pixel;
using platform::sdl::DesktopScaler;

Image scaled(const Image& desktop, Rect viewport) {
    const DesktopScaler scaler(desktop.width(), desktop.height(), viewport);
    Image out(viewport.width, viewport.height);
    scaler.scale(desktop, viewport, out.pixels(), out.width(), {viewport.left, viewport.top});
    return out;
}

// Desktop columns alternately white and black, 40 x 4.
Image stripes() {
    Image d(40, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 40; x += 2) d.at(x, y) = platform::colors::white;
    return d;
}

int grey(Pixel p) { return static_cast<int>(p & 0xFF); }

TEST(DesktopScaling, AtAWholeMultipleEveryDesktopPixelIsASquareOfCopies) {
    Image d(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) d.at(x, y) = platform::rgb(static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 40), 7);
    const Image out = scaled(d, {0, 0, 24, 18});
    EXPECT_TRUE(DesktopScaler(8, 6, {0, 0, 24, 18}).exact());
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 24; ++x) ASSERT_EQ(out.at(x, y), d.at(x / 3, y / 3)) << x << "," << y;
}

TEST(DesktopScaling, BetweenMultiplesEachWindowPixelIsRuledByThePixelThePointerMapsItTo) {
    // The pointer's rule and the picture agree: the desktop pixel that the
    // pointer acts on weighs most in the window pixel under it (enlarged;
    // shrunk below the desktop size, as far as the smallest window, neighbours mix).
    const Image d = stripes();
    for (int width : {50, 60, 72, 100, 130}) {
        const Rect v{0, 0, width, 4 * width / 40};
        if (v.height == 0) continue;
        const Image out = scaled(d, v);
        EXPECT_FALSE(DesktopScaler(40, 4, v).exact());
        for (int x = 0; x < width; ++x) {
            const Point p = SdlBackend::desktopPixelAt(v, 40, 4, x, 0);
            const bool white = d.at(p.x, 0) == platform::colors::white;
            EXPECT_EQ(grey(out.at(x, 0)) >= 128, white) << "x " << x << " at width " << width;
        }
    }
}

TEST(DesktopScaling, BetweenMultiplesOnlyTheBorderBetweenTwoPixelsIsMixed) {
    // Sharp-bilinear: at 2.5 times every desktop pixel keeps at least two pure
    // copies and mixes into at most one window pixel on each side; linear
    // scaling all the way would blur every border over two pixels or more.
    const Image d = stripes();
    const Image out = scaled(d, {0, 0, 100, 10});
    int run = 0, mixedInARow = 0;
    for (int x = 0; x < 100; ++x) {
        const int g = grey(out.at(x, 0));
        if (g == 0 || g == 255) {
            mixedInARow = 0;
            ++run;
        } else {
            EXPECT_LE(++mixedInARow, 1) << "x " << x;
        }
    }
    EXPECT_GE(run, 100 - 40);
    // Every white column weighs the same in the window, 2.5 pixels' worth:
    // nearest-neighbour scaling would make them 2 and 3 pixels wide by turns.
    std::vector<int> strokes;
    for (int x = 0, sum = 0; x <= 100; ++x) {
        const int g = x < 100 ? grey(out.at(x, 0)) : 0;
        if (g == 0 && sum > 0) strokes.push_back(sum), sum = 0;
        sum += g;
    }
    ASSERT_EQ(strokes.size(), 20u);
    for (int stroke : strokes) EXPECT_NEAR(stroke, 255 * 5 / 2, 3);
    // And rows alike stay alike: the picture's rows are all the same here.
    for (int y = 1; y < 10; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(out.at(x, y), out.at(x, 0));
}

TEST(DesktopScaling, AChangedDesktopPixelChangesOnlyTheWindowPixelsOfItsArea) {
    for (const Rect v : {Rect{0, 0, 80, 60}, Rect{5, 0, 93, 70}, Rect{0, 3, 128, 96}}) {
        Image d(40, 30, platform::colors::black);
        const Image before = scaled(d, v);
        const Rect changed{17, 11, 3, 2};
        d.fill(changed, platform::colors::white);
        const Image after = scaled(d, v);
        const Rect area = DesktopScaler(40, 30, v).outputArea(changed).translated(-v.left, -v.top);
        int inside = 0;
        for (int y = 0; y < v.height; ++y)
            for (int x = 0; x < v.width; ++x) {
                if (before.at(x, y) == after.at(x, y)) continue;
                ASSERT_TRUE(area.contains({x, y})) << x << "," << y << " in " << v.width << " x " << v.height;
                ++inside;
            }
        EXPECT_GT(inside, 0);
        // The area is no larger than the changed pixels' reach.
        EXPECT_LE(area.width, (changed.width + 2) * v.width / 40 + 2);
    }
}

}  // namespace scaling

}  // namespace
