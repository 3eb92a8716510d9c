#pragma once
// What the picture checks share: the embedded pictures and the build's test
// renders as images, and where two renders of one picture differ.
//
// How a label's painted extent is found. Every label in a picture source is
// an element with its own id; the build renders the picture once more with a
// stylesheet that hides that element (tests/assets/CMakeLists.txt). The
// pixels where the full picture and that render differ are exactly what the
// label paints in the finished picture: its glyphs, its glow or shadow, as
// clipped and as covered by whatever is drawn above it, whatever the font,
// colours or effects. No colour is guessed and no font metric is assumed. A
// pixel counts when some channel differs by at least the threshold, so that
// the invisible far tail of a blurred glow does not widen the extent.
#include <string>
#include <string_view>

#include "platform/graphics/image.h"

namespace picture_test {

// A visible difference: about 6 % of full intensity.
inline constexpr int kPainted = 16;
// The body of the glyphs: edge pixels covered less than about 40 % left out,
// as one measures lettering by eye.
inline constexpr int kGlyphs = 96;

// The embedded picture `name`, and the build's test render `name`, decoded.
const platform::Image& embedded(std::string_view name);
const platform::Image& fixture(std::string_view name);

// The smallest rectangle holding every pixel where `a` and `b` (of one size)
// differ by at least `threshold` in some channel, alpha included; empty when
// they do not differ.
platform::Rect differenceExtent(const platform::Image& a, const platform::Image& b, int threshold);

// `inner` lies wholly inside `outer`; an empty `inner` does not.
bool liesInside(platform::Rect inner, platform::Rect outer);

// "x 32-105, y 26-37" (inclusive pixel columns and rows) for messages.
std::string describe(platform::Rect r);

// The pixels of `r` in `image` equal those of `other` at `at` (same size as
// `r`), each channel within `tolerance`.
bool samePixels(const platform::Image& image, platform::Rect r, const platform::Image& other,
                platform::Point at, int tolerance = 0);

}  // namespace picture_test
