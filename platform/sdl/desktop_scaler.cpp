#include "platform/sdl/desktop_scaler.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {

namespace {

// The mix of two pixels, `weight` / 256 of `b`, channel by channel.
Pixel mix(Pixel a, Pixel b, int weight) {
    if (weight == 0) return a;
    const auto w = static_cast<std::uint32_t>(weight), v = 256 - w;
    const std::uint32_t redBlue = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const std::uint32_t alphaGreen = ((((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w)) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

}  // namespace

std::vector<DesktopScaler::Tap> DesktopScaler::taps(int source, int output, bool& exact) {
    std::vector<Tap> out(static_cast<std::size_t>(std::max(output, 0)));
    if (source <= 0 || output <= 0) return out;
    if (output % source == 0) {
        const int k = output / source;
        for (int i = 0; i < output; ++i) out[static_cast<std::size_t>(i)] = {i / k, i / k, 0};
        return out;
    }
    exact = false;
    // Enlarged k times by replication (k the whole multiple above the scale),
    // then linearly to `output`: the centre of output pixel i lies at
    // (i + 1/2) * source * k / output - 1/2 in the enlarged picture.
    const long long k = (output + source - 1) / source;
    const long long big = source * k;
    for (int i = 0; i < output; ++i) {
        // In 1/256 of an enlarged pixel.
        const long long v = ((2LL * i + 1) * big * 256) / (2LL * output) - 128;
        long long j = v >= 0 ? v / 256 : -1;
        int weight = static_cast<int>(v - j * 256);
        long long jNext = j + 1;
        if (j < 0) j = 0, weight = 0;
        if (jNext >= big) jNext = big - 1;
        // An even mix leans to the second pixel, the one the pointer acts on
        // there, so that the pixel that weighs most is always that one.
        if (weight == 128) weight = 129;
        const int first = static_cast<int>(j / k), second = static_cast<int>(jNext / k);
        out[static_cast<std::size_t>(i)] = {first, second, first == second ? 0 : weight};
    }
    return out;
}

DesktopScaler::DesktopScaler(int desktopWidth, int desktopHeight, Rect viewport)
    : width_(desktopWidth), height_(desktopHeight), viewport_(viewport) {
    columns_ = taps(desktopWidth, viewport.width, exact_);
    rows_ = taps(desktopHeight, viewport.height, exact_);
}

Rect DesktopScaler::outputArea(Rect r) const {
    r = r.intersected({0, 0, width_, height_});
    if (r.empty() || viewport_.empty()) return {};
    // The taps run in order: the first output pixel that reaches into r and the last.
    const auto span = [](const std::vector<Tap>& taps, int from, int to, int& start, int& end) {
        const auto first = std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.second < from; });
        const auto last = std::partition_point(first, taps.end(), [&](const Tap& t) { return t.first < to; });
        start = static_cast<int>(first - taps.begin());
        end = static_cast<int>(last - taps.begin());
    };
    int x0, x1, y0, y1;
    span(columns_, r.left, r.right(), x0, x1);
    span(rows_, r.top, r.bottom(), y0, y1);
    if (x1 <= x0 || y1 <= y0) return {};
    return {viewport_.left + x0, viewport_.top + y0, x1 - x0, y1 - y0};
}

void DesktopScaler::scale(const Image& desktop, Rect area, std::span<Pixel> target, int pitch, Point origin) const {
    area = area.intersected(viewport_);
    if (area.empty() || desktop.width() != width_ || desktop.height() != height_) return;
    const int x0 = area.left - viewport_.left, x1 = area.right() - viewport_.left;
    const Tap* previousRow = nullptr;
    Pixel* previousOut = nullptr;
    for (int y = area.top; y < area.bottom(); ++y) {
        const Tap& row = rows_[static_cast<std::size_t>(y - viewport_.top)];
        const auto offset = static_cast<std::size_t>(y - origin.y) * static_cast<std::size_t>(pitch) +
                            static_cast<std::size_t>(area.left - origin.x);
        Pixel* out = target.subspan(offset, static_cast<std::size_t>(area.width)).data();
        // Rows made of the same desktop rows are the same: copied whole.
        if (previousRow && previousRow->first == row.first && previousRow->second == row.second &&
            previousRow->weight == row.weight) {
            std::memcpy(out, previousOut, static_cast<std::size_t>(area.width) * sizeof(Pixel));
            previousOut = out;
            continue;
        }
        const std::span<const Pixel> a = desktop.row(row.first), b = desktop.row(row.second);
        if (exact_ && viewport_.width == width_) {
            // One to one: the row as it is.
            std::memcpy(out, a.data() + x0, static_cast<std::size_t>(area.width) * sizeof(Pixel));
        } else if (exact_) {
            for (int x = x0; x < x1; ++x)
                *out++ = a[static_cast<std::size_t>(columns_[static_cast<std::size_t>(x)].first)];
            out -= area.width;
        } else {
            for (int x = x0; x < x1; ++x) {
                const Tap& column = columns_[static_cast<std::size_t>(x)];
                const auto first = static_cast<std::size_t>(column.first), second = static_cast<std::size_t>(column.second);
                Pixel p = mix(a[first], a[second], column.weight);
                if (row.weight != 0) p = mix(p, mix(b[first], b[second], column.weight), row.weight);
                *out++ = p;
            }
            out -= area.width;
        }
        previousRow = &row;
        previousOut = out;
    }
}

}  // namespace platform::sdl
