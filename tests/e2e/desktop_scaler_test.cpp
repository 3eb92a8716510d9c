// The desktop scaler gives exactly the pixels it always gave, with every set of
// row operations this build has, whether it scales the whole viewport or only
// a changed part of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/desktop_scaler.h"
#include "platform/sdl/scaler_rows.h"

namespace {

using platform::Image;
using platform::Pixel;
using platform::Point;
using platform::Rect;
using platform::sdl::DesktopScaler;
using platform::sdl::RowOperations;

// Every channel, alpha included, takes every value somewhere.
Pixel noise(int x, int y, int w) {
    std::uint64_t z = (static_cast<std::uint64_t>(y) * static_cast<std::uint64_t>(w) + static_cast<std::uint64_t>(x)) *
                          0x9E3779B97F4A7C15ull +
                      0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<Pixel>(z ^ (z >> 31));
}

Image noisy(int w, int h) {
    Image d(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) d.at(x, y) = noise(x, y, w);
    return d;
}

std::uint64_t fingerprint(const Image& image) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (Pixel p : image.pixels())
        for (int i = 0; i < 4; ++i) {
            h ^= (p >> (8 * i)) & 0xFF;
            h *= 0x100000001b3ull;
        }
    return h;
}

Image scaledWhole(const Image& desktop, Rect viewport, const RowOperations& operations) {
    const DesktopScaler scaler(desktop.width(), desktop.height(), viewport, operations);
    Image out(viewport.width, viewport.height);
    scaler.scale(desktop, viewport, out.pixels(), out.width(), {viewport.left, viewport.top});
    return out;
}

struct Operations {
    const char* name;
    const RowOperations* operations;
};

std::vector<Operations> everySet() {
    std::vector<Operations> sets{{"portable", &platform::sdl::portableRowOperations()}};
    if (const RowOperations* sse2 = platform::sdl::sse2RowOperations()) sets.push_back({"SSE2", sse2});
    if (const RowOperations* avx2 = platform::sdl::avx2RowOperations()) sets.push_back({"AVX2", avx2});
    return sets;
}

TEST(DesktopScalerExactness, EveryScaleGivesThePixelsItAlwaysGave) {
    // Fingerprints of the scaler's output before it was split into passes:
    // whole multiples, sharp-bilinear between them, shrinking, odd sizes.
    const struct {
        int w, h;
        Rect viewport;
        std::uint64_t expected;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}, 0xd6ceacc8d671f9e6ull},   {800, 600, {0, 0, 1600, 1200}, 0x728a7846d55c3f9dull},
        {800, 600, {0, 0, 2400, 1800}, 0xea3904f3b6fe97c6ull}, {800, 600, {240, 0, 1440, 1080}, 0xbcf04a39dc63363dull},
        {800, 600, {33, 0, 933, 700}, 0x133866b33d623162ull},  {800, 600, {0, 32, 1280, 960}, 0x2c20917d854b8e33ull},
        {800, 600, {0, 0, 1920, 1440}, 0xe72510b05ab5e1e8ull}, {800, 600, {0, 0, 1000, 750}, 0xdae21f974c6b7268ull},
        {800, 600, {0, 0, 640, 480}, 0xe29ed47dac07a29dull},   {800, 600, {0, 0, 400, 300}, 0x6e06775f2350e5a2ull},
        {40, 30, {5, 0, 93, 70}, 0x4ee076c9d872412aull},       {40, 30, {0, 3, 128, 96}, 0xfb2c9e1dc2e916a8ull},
        {40, 30, {0, 0, 41, 31}, 0x85596121e084fb85ull},       {158, 97, {0, 0, 331, 203}, 0x5cf8f2d4947c8670ull},
        {158, 97, {0, 0, 474, 291}, 0xbfc092a8f55d8b8bull},    {158, 97, {0, 0, 100, 61}, 0xac4968ca250032d4ull},
        {7, 5, {0, 0, 23, 17}, 0xae64d57fd6cf46bbull},         {1, 1, {0, 0, 5, 3}, 0xc53f67139f99118eull},
        {158, 97, {0, 0, 632, 388}, 0x77b4df15a1f72985ull},    {158, 97, {0, 0, 790, 485}, 0x114e852a4f102867ull},
        {158, 97, {3, 1, 1101, 676}, 0x945b26fca04057c1ull},
    };
    for (const auto& c : cases) {
        const Image desktop = noisy(c.w, c.h);
        for (const auto& set : everySet())
            EXPECT_EQ(fingerprint(scaledWhole(desktop, c.viewport, *set.operations)), c.expected)
                << set.name << ": " << c.w << " x " << c.h << " in " << c.viewport.width << " x " << c.viewport.height;
    }
}

TEST(DesktopScalerExactness, APartScaledAloneIsThatPartOfTheWholeAndNothingElse) {
    // Changed areas as the presenter asks for them (the reach of changed
    // desktop pixels) and arbitrary ones, which start and end anywhere in a
    // run of copies or a group of vector lanes.
    const struct {
        int w, h;
        Rect viewport;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},   {800, 600, {0, 0, 1600, 1200}}, {800, 600, {240, 0, 1440, 1080}},
        {800, 600, {33, 0, 933, 700}},  {80, 60, {0, 0, 320, 240}},     {80, 60, {0, 0, 400, 300}},
        {80, 60, {1, 2, 248, 186}},     {80, 60, {0, 0, 50, 37}},       {80, 60, {0, 0, 560, 420}},
    };
    constexpr Pixel untouched = 0x5A5A5A5Au;
    std::mt19937 random(7);
    for (const auto& c : cases) {
        const Image desktop = noisy(c.w, c.h);
        const Rect v = c.viewport;
        const Image whole = scaledWhole(desktop, v, platform::sdl::portableRowOperations());
        for (const auto& set : everySet()) {
            const DesktopScaler scaler(c.w, c.h, v, *set.operations);
            // The target is the window: its pixel (0, 0) is output pixel (0, 0).
            Image window(v.right() + 3, v.bottom() + 2, untouched);
            for (int i = 0; i < 40; ++i) {
                Rect area;
                if (i % 2 == 0) {
                    const int x = static_cast<int>(random() % static_cast<unsigned>(c.w));
                    const int y = static_cast<int>(random() % static_cast<unsigned>(c.h));
                    area = scaler.outputArea({x, y, 1 + static_cast<int>(random() % 90), 1 + static_cast<int>(random() % 70)});
                } else {
                    const int x = static_cast<int>(random() % static_cast<unsigned>(v.width));
                    const int y = static_cast<int>(random() % static_cast<unsigned>(v.height));
                    area = Rect{v.left + x, v.top + y, 1 + static_cast<int>(random() % 130), 1 + static_cast<int>(random() % 40)}
                               .intersected(v);
                }
                scaler.scale(desktop, area, window.pixels(), window.width(), {0, 0});
                const std::string where = std::string(set.name) + ": area " + std::to_string(area.left) + "," +
                                          std::to_string(area.top) + " " + std::to_string(area.width) + " x " +
                                          std::to_string(area.height) + " in " + std::to_string(v.width) + " x " +
                                          std::to_string(v.height);
                // The area, and two pixels around it that must stay as they were;
                // then all of it as it was for the next area.
                const Rect around = Rect{area.left - 2, area.top - 2, area.width + 4, area.height + 4}.intersected(window.bounds());
                for (int y = around.top; y < around.bottom(); ++y)
                    for (int x = around.left; x < around.right(); ++x) {
                        const Pixel expected = area.contains({x, y}) ? whole.at(x - v.left, y - v.top) : untouched;
                        ASSERT_EQ(window.at(x, y), expected) << where << " at " << x << "," << y;
                        window.at(x, y) = untouched;
                    }
            }
        }
    }
}

TEST(DesktopScalerExactness, APictureScaledStraightIsWhatTheDesktopWithThePictureDrawnInScalesTo) {
    // At each whole multiple, with every set: a picture whose (0, 0) lies at
    // a desktop point, scaled for desktop rectangles that cross its edges,
    // writes exactly the pixels that the desktop with the picture drawn in
    // gives there, and nothing outside the picture or the rectangle.
    constexpr Pixel untouched = 0x5A5A5A5Au;
    const Image picture = noisy(37, 23);
    const Point at{11, 7};
    const Rect viewports[] = {{0, 0, 80, 60}, {3, 0, 160, 120}, {0, 5, 240, 180}};
    const Rect rectangles[] = {{11, 7, 37, 23}, {0, 0, 80, 60}, {12, 8, 1, 1}, {40, 20, 30, 30}, {5, 25, 10, 3}};
    for (const Rect& v : viewports) {
        Image desktop = noisy(80, 60);
        desktop.draw(picture, at, desktop.bounds(), false);
        const Image whole = scaledWhole(desktop, v, platform::sdl::portableRowOperations());
        for (const auto& set : everySet()) {
            const DesktopScaler scaler(80, 60, v, *set.operations);
            ASSERT_TRUE(scaler.exact());
            for (const Rect& r : rectangles) {
                Image window(v.right() + 2, v.bottom() + 2, untouched);
                scaler.scalePicture(picture, at, r, window.pixels(), window.width(), {0, 0});
                const Rect written = scaler.outputArea(r.intersected({at.x, at.y, picture.width(), picture.height()}));
                for (int y = 0; y < window.height(); ++y)
                    for (int x = 0; x < window.width(); ++x)
                        ASSERT_EQ(window.at(x, y), written.contains({x, y}) ? whole.at(x - v.left, y - v.top) : untouched)
                            << set.name << " in " << v.width << " x " << v.height << ", rectangle " << r.left << ","
                            << r.top << " at " << x << "," << y;
            }
        }
    }
}

TEST(DesktopScalerExactness, TheVectorRowOperationsEqualThePortableOnesAtEveryLengthAndStart) {
    const RowOperations& plain = platform::sdl::portableRowOperations();
    // Rows of their own, so that a read past either end is a sanitizer report.
    std::vector<Pixel> rowA(64), rowB(64);
    for (int x = 0; x < 64; ++x) rowA[static_cast<std::size_t>(x)] = noise(x, 0, 64), rowB[static_cast<std::size_t>(x)] = noise(x, 1, 64);
    const std::vector<Pixel> narrow(rowA.begin(), rowA.begin() + 36);
    const Pixel* a = rowA.data();
    const Pixel* b = rowB.data();
    // Taps that enlarge a row of 36 pixels to its last one and taps that
    // shrink (which the vector sets take more slowly); each column mixes a
    // pixel with the next, as the scaler's do.
    std::mt19937 random(3);
    platform::sdl::ColumnTaps enlarging, shrinking;
    enlarging.sourceWidth = 36;
    shrinking.sourceWidth = 64;
    for (int i = 0; i < 64; ++i) {
        const auto w = static_cast<std::uint16_t>(i % 3 == 0 ? (i % 2) * 255 : random() % 256);
        const auto at = static_cast<std::int32_t>(i * 35 / 63), far = std::min(i * 3 / 2, 62);
        enlarging.push(at, std::min(at + 1, 35), w);
        shrinking.push(far, far + 1, w);
    }
    for (const auto& set : everySet()) {
        const RowOperations& vector = *set.operations;
        for (int length = 0; length <= 40; ++length)
            for (int start = 0; start + length <= 64; ++start) {
                const auto n = static_cast<std::size_t>(length);
                for (int k = 1; k <= 6; ++k) {
                    if ((start + length + k - 1) / k > 64) continue;
                    std::vector<Pixel> x(n), y(n);
                    plain.enlarge(a, k, start, x);
                    vector.enlarge(a, k, start, y);
                    ASSERT_EQ(x, y) << set.name << ": enlarged " << k << " times, " << length << " from " << start;
                }
                std::vector<Pixel> x(n), y(n);
                for (const auto* taps : {&enlarging, &shrinking}) {
                    const Pixel* row = taps == &enlarging ? narrow.data() : a;
                    plain.mixColumns(row, *taps, start, x);
                    vector.mixColumns(row, *taps, start, y);
                    ASSERT_EQ(x, y) << set.name << ": columns mixed, " << length << " from " << start;
                }
                for (int weight : {0, 1, 127, 129, 255}) {
                    plain.mixRows(a + start, b + start, weight, x);
                    vector.mixRows(a + start, b + start, weight, y);
                    ASSERT_EQ(x, y) << set.name << ": rows mixed by " << weight << ", " << length << " from " << start;
                }
            }
    }
}

}  // namespace
