// The rule by which the SDL backend places the desktop in its window and maps
// the pointer back: the desktop pixel under the pointer is the one whose
// image covers the centre of the screen pixel, as nearest-neighbour scaling
// draws it. The end-to-end tests check the same on a real X server.
#include <gtest/gtest.h>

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

}  // namespace
