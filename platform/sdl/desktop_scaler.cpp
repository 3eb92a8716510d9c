#include "platform/sdl/desktop_scaler.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform::sdl {

std::vector<DesktopScaler::Tap> DesktopScaler::taps(int source, int output, int& multiple) {
    std::vector<Tap> out(static_cast<std::size_t>(std::max(output, 0)));
    multiple = 0;
    if (source <= 0 || output <= 0) return out;
    if (output % source == 0) {
        const int k = output / source;
        for (int i = 0; i < output; ++i) out[static_cast<std::size_t>(i)] = {i / k, i / k, 0};
        multiple = k;
        return out;
    }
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

DesktopScaler::DesktopScaler(int desktopWidth, int desktopHeight, Rect viewport, const RowOperations& operations)
    : width_(desktopWidth), height_(desktopHeight), viewport_(viewport), operations_(&operations) {
    columns_ = taps(desktopWidth, viewport.width, columnMultiple_);
    rows_ = taps(desktopHeight, viewport.height, rowMultiple_);
    exact_ = columnMultiple_ > 0 && rowMultiple_ > 0;
    columnTaps_.sourceWidth = static_cast<std::size_t>(std::max(desktopWidth, 0));
    for (const Tap& t : columns_) columnTaps_.push(t.first, t.second, static_cast<std::uint16_t>(t.weight));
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
    const int x0 = area.left - viewport_.left;
    const auto n = static_cast<std::size_t>(area.width);

    // The first pass: desktop row `y`, output columns x0 .. x0 + n, into `out`.
    const auto columnsOf = [&](int y, std::span<Pixel> out) {
        const Pixel* source = desktop.row(y).data();
        if (columnMultiple_ == 1)
            std::memcpy(out.data(), source + x0, out.size_bytes());
        else if (columnMultiple_ > 1)
            operations_->enlarge(source, columnMultiple_, x0, out);
        else
            operations_->mixColumns(source, columnTaps_, x0, out);
    };
    // The two desktop rows last passed, in `scratch` or in an output row.
    struct Held {
        int row = -1;
        const Pixel* pixels = nullptr;
    };
    std::array<Held, 2> held;
    std::vector<Pixel> scratch;
    const auto heldRow = [&](int y) -> const Pixel* {
        for (const Held& h : held)
            if (h.row == y) return h.pixels;
        return nullptr;
    };
    const auto outputRow = [&](int y) {
        const auto offset = static_cast<std::size_t>(y - origin.y) * static_cast<std::size_t>(pitch) +
                            static_cast<std::size_t>(area.left - origin.x);
        return target.subspan(offset, n);
    };
    const auto tapOf = [&](int y) -> const Tap& { return rows_[static_cast<std::size_t>(y - viewport_.top)]; };
    // Desktop row `row` passed for output row `y`, in place of the held row
    // that is not `keep`. Where the next output row is a plain copy of it, it
    // is passed straight into that row, which then needs no copy of its own.
    const auto hold = [&](int row, int keep, int y) -> const Pixel* {
        if (const Pixel* p = heldRow(row)) return p;
        const std::size_t slot = held[0].row == keep ? 1 : 0;
        std::span<Pixel> into;
        if (y + 1 < area.bottom() && tapOf(y + 1).first == row && tapOf(y + 1).weight == 0) {
            into = outputRow(y + 1);
        } else {
            if (scratch.empty()) scratch.resize(2 * n);
            into = {scratch.data() + slot * n, n};
        }
        columnsOf(row, into);
        held[slot] = {row, into.data()};
        return into.data();
    };

    const Tap* previousRow = nullptr;
    const Pixel* previousOut = nullptr;
    for (int y = area.top; y < area.bottom(); ++y) {
        const Tap& row = tapOf(y);
        const std::span<Pixel> out = outputRow(y);
        // Rows made of the same desktop rows are the same: copied whole.
        if (previousRow && previousRow->first == row.first && previousRow->second == row.second &&
            previousRow->weight == row.weight) {
            std::memcpy(out.data(), previousOut, out.size_bytes());
        } else if (row.weight == 0) {
            if (const Pixel* p = heldRow(row.first)) {
                if (p != out.data()) std::memcpy(out.data(), p, out.size_bytes());
            } else {
                columnsOf(row.first, out);
                // Kept in place of the older of the two held rows.
                held[held[0].row < held[1].row ? 0 : 1] = {row.first, out.data()};
            }
        } else {
            const Pixel* a = hold(row.first, row.second, y);
            const Pixel* b = hold(row.second, row.first, y);
            operations_->mixRows(a, b, row.weight, out);
        }
        previousRow = &row;
        previousOut = out.data();
    }
}

void DesktopScaler::scalePicture(const Image& picture, Point at, Rect r, std::span<Pixel> target, int pitch,
                                 Point origin) const {
    if (!exact_) return;
    r = r.intersected({0, 0, width_, height_}).intersected(picture.bounds().translated(at.x, at.y));
    const Rect area = outputArea(r).intersected(viewport_);
    if (r.empty() || area.empty()) return;
    const auto n = static_cast<std::size_t>(area.width);
    for (int y = r.top; y < r.bottom(); ++y) {
        const Pixel* source = picture.row(y - at.y).data() + (r.left - at.x);
        // The output rows of desktop row y: the first made, the others its copies.
        const int top = viewport_.top + y * rowMultiple_;
        const auto rowAt = [&](int oy) {
            return target.subspan(static_cast<std::size_t>(oy - origin.y) * static_cast<std::size_t>(pitch) +
                                      static_cast<std::size_t>(area.left - origin.x),
                                  n);
        };
        const std::span<Pixel> first = rowAt(top);
        if (columnMultiple_ == 1)
            std::memcpy(first.data(), source, first.size_bytes());
        else
            operations_->enlarge(source, columnMultiple_, 0, first);
        for (int k = 1; k < rowMultiple_; ++k) std::memcpy(rowAt(top + k).data(), first.data(), first.size_bytes());
    }
}

}  // namespace platform::sdl
