/*
 * Gives the row operations in plain C++, one pixel at a time, and picks the set the program uses.
 * The SSE2 code falls back on this enlarge() for large factors.
 */
#include <algorithm>

#include "platform/sdl/scaler_rows.h"

namespace platform::sdl {

namespace {

void enlarge(const Pixel* source, int k, int start, std::span<Pixel> out) {
    // Runs of k copies; the first and the last may be cut short.
    std::size_t i = 0;
    // With k = 3 and start = 4, from is 1 and left is 2: source[1] fills two pixels, then
    // source[2] three.
    int from = start / k, left = k - start % k;
    while (i < out.size()) {
        const std::size_t run = std::min(out.size() - i, static_cast<std::size_t>(left));
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(i), run, source[from++]);
        i += run;
        left = k;
    }
}

void mixColumns(const Pixel* source, const ColumnTaps& taps, int start, std::span<Pixel> out) {
    const auto at = static_cast<std::size_t>(start);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = mixPixels(source[taps.first[at + i]], source[taps.second[at + i]], taps.weight[at + i]);
}

void mixRows(const Pixel* a, const Pixel* b, int weight, std::span<Pixel> out) {
    const auto w = static_cast<std::uint32_t>(weight);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = mixPixels(a[i], b[i], w);
}

}  // namespace

const RowOperations& portableRowOperations() {
    static constexpr RowOperations operations{enlarge, mixColumns, mixRows};
    return operations;
}

const RowOperations& bestRowOperations() {
    // The processor is asked once, on the first call; after AVX2 come SSE2 and then the portable
    // set.
    static const RowOperations* avx2 = avx2RowOperations();
    if (avx2) return *avx2;
    if (const RowOperations* sse2 = sse2RowOperations()) return *sse2;
    return portableRowOperations();
}

}  // namespace platform::sdl
