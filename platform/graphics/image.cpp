/*
 * Filling, masking, copying and scaling of 32-bit pixels. Each drawing operation first cuts its
 * rectangle down to the image bounds, then works on row spans; those are not range-checked, so the
 * clipping is what keeps the indices valid. With blending on, both drawing methods mix pixels
 * through one helper, and `copy` is an unblended `draw` into a new image.
 */
#include "platform/graphics/image.h"

#include <algorithm>

namespace platform {

namespace {

// The result of a mix is opaque whatever alpha `dst` had. Adding 127 rounds to nearest: s = 100, d
// = 0, a = 2 gives 327 / 255 = 1, where plain division would give 0.
Pixel blendOver(Pixel dst, Pixel src) {
    const unsigned a = alphaOf(src);
    if (a == 255) return src;
    if (a == 0) return dst;
    const auto mix = [a](unsigned s, unsigned d) { return (s * a + d * (255 - a) + 127) / 255; };
    return rgb(static_cast<std::uint8_t>(mix(redOf(src), redOf(dst))),
               static_cast<std::uint8_t>(mix(greenOf(src), greenOf(dst))),
               static_cast<std::uint8_t>(mix(blueOf(src), blueOf(dst))));
}

}  // namespace

Image::Image(int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void Image::fill(Rect r, Pixel color) {
    r = r.intersected(bounds());
    for (int y = r.top; y < r.bottom(); ++y) std::fill_n(row(y).begin() + r.left, r.width, color);
}

void Image::maskFill(Rect r, Pixel color) {
    r = r.intersected(bounds());
    // Setting the alpha bits makes the AND leave each pixel's alpha as it was.
    const Pixel mask = color | 0xFF000000u;
    for (int y = r.top; y < r.bottom(); ++y)
        for (Pixel& p : row(y).subspan(static_cast<std::size_t>(r.left), static_cast<std::size_t>(r.width))) p &= mask;
}

void Image::draw(const Image& source, Point at, Rect clip, bool blend) {
    const Rect target = Rect{at.x, at.y, source.width(), source.height()}.intersected(clip).intersected(bounds());
    const auto width = static_cast<std::size_t>(target.width);
    for (int y = target.top; y < target.bottom(); ++y) {
        // Skips the source columns clipped off at the left: at.x = -3 with target.left = 0 starts
        // at column 3.
        const Pixel* src = source.row(y - at.y).data() + (target.left - at.x);
        Pixel* dst = row(y).data() + target.left;
        // Most pictures are opaque: such a row is a plain copy.
        const bool opaque = !blend || std::all_of(src, src + width, [](Pixel p) { return alphaOf(p) == 255; });
        if (opaque) {
            std::copy(src, src + width, dst);
        } else {
            for (std::size_t i = 0; i < width; ++i) dst[i] = blendOver(dst[i], src[i]);
        }
    }
}

void Image::drawStretched(const Image& source, Rect target, Rect clip, bool blend) {
    if (source.empty() || target.empty()) return;
    const Rect visible = target.intersected(clip).intersected(bounds());
    for (int y = visible.top; y < visible.bottom(); ++y) {
        // Measured from the unclipped target, so clipping does not shift the scaling; two source
        // rows over four target rows give 0, 0, 1, 1. The product is widened because it can exceed
        // an int.
        const int sy = static_cast<int>(static_cast<long long>(y - target.top) * source.height() / target.height);
        const auto src = source.row(sy);
        auto dst = row(y);
        for (int x = visible.left; x < visible.right(); ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x - target.left) * source.width() / target.width);
            const Pixel s = src[static_cast<std::size_t>(sx)];
            Pixel& d = dst[static_cast<std::size_t>(x)];
            d = blend ? blendOver(d, s) : s;
        }
    }
}

Image Image::copy(Rect r) const {
    Image out(r.width, r.height, colors::black);
    out.draw(*this, {-r.left, -r.top}, out.bounds(), false);
    return out;
}

}  // namespace platform
