#include "platform/sdl/scaler_rows.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace platform::sdl {

#if defined(__x86_64__) && defined(__GNUC__)

// Compiled for AVX2 function by function, so that nothing else in the program
// needs it; used only where the processor says it has it.
#define WIRSK_AVX2 __attribute__((target("avx2")))

namespace {

// Eight pixels of a and b mixed, each pixel's weight times 128 given twice
// (once for each of its two 16-bit halves). The channels are mixed in 16-bit
// lanes, red and blue apart from alpha and green: (a * (256 - w) + b * w) >> 8
// is a + the high half of 2 (b - a) * 128 w, which fits in 16 bits with its sign.
WIRSK_AVX2 __m256i mixLanes(__m256i a, __m256i b, __m256i w) {
    const __m256i d = _mm256_sub_epi16(b, a);
    return _mm256_add_epi16(a, _mm256_mulhi_epi16(_mm256_add_epi16(d, d), w));
}

WIRSK_AVX2 __m256i mix8(__m256i a, __m256i b, __m256i w) {
    const __m256i low = _mm256_set1_epi16(0x00FF);
    const __m256i redBlue = mixLanes(_mm256_and_si256(a, low), _mm256_and_si256(b, low), w);
    const __m256i alphaGreen = mixLanes(_mm256_srli_epi16(a, 8), _mm256_srli_epi16(b, 8), w);
    return _mm256_or_si256(redBlue, _mm256_slli_epi16(alphaGreen, 8));
}

WIRSK_AVX2 __m256i load8(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }

WIRSK_AVX2 void mixColumns(const Pixel* source, const ColumnTaps& taps, int start, std::span<Pixel> out) {
    const auto at = static_cast<std::size_t>(start), n = out.size();
    const std::int32_t* first = taps.first.data() + at;
    const std::int32_t* second = taps.second.data() + at;
    const std::uint16_t* weight = taps.weight.data() + at;
    const std::uint32_t* spread = taps.spread.data() + at;
    const auto width = static_cast<std::int32_t>(taps.sourceWidth);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::int32_t base = first[i];
        // Enlarging, eight columns reach at most eight neighbouring source
        // pixels and each mixes one with the next: two loads and a permute.
        // Elsewhere (shrinking, the row's end) one pixel at a time.
        if (first[i + 7] - base > 7 || base + 8 >= width) {
            for (std::size_t j = i; j < i + 8; ++j) out[j] = mixPixels(source[first[j]], source[second[j]], weight[j]);
            continue;
        }
        const __m256i lanes = _mm256_sub_epi32(load8(first + i), _mm256_set1_epi32(base));
        const __m256i a = _mm256_permutevar8x32_epi32(load8(source + base), lanes);
        const __m256i b = _mm256_permutevar8x32_epi32(load8(source + base + 1), lanes);
        // A column whose second pixel is its first has the weight 0: b is not looked at there.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.data() + i), mix8(a, b, load8(spread + i)));
    }
    for (; i < n; ++i) out[i] = mixPixels(source[first[i]], source[second[i]], weight[i]);
}

WIRSK_AVX2 void mixRows(const Pixel* a, const Pixel* b, int weight, std::span<Pixel> out) {
    const __m256i w = _mm256_set1_epi16(static_cast<short>(weight * 128));
    const std::size_t n = out.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.data() + i), mix8(load8(a + i), load8(b + i), w));
    for (; i < n; ++i) out[i] = mixPixels(a[i], b[i], static_cast<std::uint32_t>(weight));
}

}  // namespace

const RowOperations* avx2RowOperations() {
    if (!__builtin_cpu_supports("avx2")) return nullptr;
    // Enlarging is a matter of memory, not of arithmetic: SSE2's does.
    static const RowOperations operations{sse2RowOperations()->enlarge, mixColumns, mixRows};
    return &operations;
}

#else

const RowOperations* avx2RowOperations() { return nullptr; }

#endif

}  // namespace platform::sdl
