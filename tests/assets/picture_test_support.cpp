/*
 * Decodes embedded pictures and rendered fixtures, and compares them channel by channel. Both
 * loaders go through one cache and hand out references into it, which stay valid as more pictures
 * are loaded. Comparisons either reduce two images to the rectangle where they differ, which can
 * then be tested for containment or put into words, or answer yes or no for a given area.
 */
#include "picture_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <stdexcept>

#include "assets/assets.h"
#include "platform/graphics/picture_decoder.h"

namespace picture_test {

namespace {
// The largest difference of the four 8-bit channels, not their sum: 0xFF102030 against 0xFF142010
// gives 32, from the lowest byte. Channels become int before subtracting so that a negative
// difference survives.
int channelDifference(platform::Pixel p, platform::Pixel q) {
    if (p == q) return 0;
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
    return most;
}
}  // namespace

// Decoding is the slow part of the checks and many of them read the same
// pictures, so each picture is decoded once per test run.
const platform::Image& cached(const std::string& key, const auto& decode) {
    // A std::map never moves its elements, which keeps earlier references good. If decoding
    // throws, nothing is stored and the next call tries again.
    static std::map<std::string, platform::Image, std::less<>> pictures;
    auto found = pictures.find(key);
    if (found == pictures.end()) found = pictures.emplace(key, decode()).first;
    return found->second;
}

const platform::Image& embedded(std::string_view name) {
    // The prefix keeps these keys apart from the file paths that fixture() uses in the same map.
    return cached("embedded:" + std::string(name), [name] { return platform::decodePng(assets::png(name), name); });
}

const platform::Image& fixture(std::string_view name) {
    const std::string path = std::string(WIRSK_ASSET_FIXTURE_DIR) + "/" + std::string(name) + ".png";
    return cached(path, [&path] { return platform::loadPictureFile(path); });
}

platform::Rect differenceExtent(const platform::Image& a, const platform::Image& b, int threshold) {
    if (a.width() != b.width() || a.height() != b.height())
        throw std::invalid_argument("differenceExtent: the two images differ in size");
    // `right` stays -1 until a pixel counts, which is how an empty result is recognised below. The
    // threshold must be at least 1, since with 0 equal pixels would count too.
    int left = a.width(), top = a.height(), right = -1, bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (channelDifference(a.at(x, y), b.at(x, y)) >= threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) return {};
    // The extremes are inclusive, hence the + 1: columns 32 to 105 make a width of 74.
    return {left, top, right - left + 1, bottom - top + 1};
}

bool liesInside(platform::Rect inner, platform::Rect outer) {
    return !inner.empty() && inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

std::string describe(platform::Rect r) {
    if (r.empty()) return "nothing";
    return "x " + std::to_string(r.left) + "-" + std::to_string(r.right() - 1) + ", y " + std::to_string(r.top) +
           "-" + std::to_string(r.bottom() - 1);
}


// The caller keeps both areas inside their images. A difference equal to `tolerance` still passes,
// whereas one equal to differenceExtent's threshold counts; an empty `r` gives true.
bool samePixels(const platform::Image& image, platform::Rect r, const platform::Image& other, platform::Point at,
                int tolerance) {
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (channelDifference(image.at(r.left + x, r.top + y), other.at(at.x + x, at.y + y)) > tolerance)
                return false;
    return true;
}

}  // namespace picture_test
