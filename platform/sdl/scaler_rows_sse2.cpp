/*
 * Does the row operations four pixels at a time with SSE2, where the compiler targets it. Mixing
 * splits each pixel into two pairs of channels in 16-bit lanes, mixes both and joins them again;
 * enlarging repeats source pixels by shuffles. What does not fill a group of four is done singly
 * by the scalar formula, so the result does not depend on where a row is cut.
 */
#include "platform/sdl/scaler_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstring>
#endif

namespace platform::sdl {

#if defined(__SSE2__)

namespace {

// Four pixels of a and b mixed, each pixel's weight times 128 given twice
// (once for each of its two 16-bit halves). The channels are mixed in 16-bit
// lanes, red and blue apart from alpha and green: (a * (256 - w) + b * w) >> 8
// is a + the high half of 2 (b - a) * 128 w, which fits in 16 bits with its sign.
__m128i mixLanes(__m128i a, __m128i b, __m128i w) {
    // The high half rounds down for negative differences too, as the scalar shift does: a = 20, b
    // = 10, w = 64 gives -20 * 8192 >> 16 = -3, so 17, and 4480 >> 8 is 17 as well.
    const __m128i d = _mm_sub_epi16(b, a);
    return _mm_add_epi16(a, _mm_mulhi_epi16(_mm_add_epi16(d, d), w));
}

__m128i mix4(__m128i a, __m128i b, __m128i w) {
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i redBlue = mixLanes(_mm_and_si128(a, low), _mm_and_si128(b, low), w);
    // Each mixed channel stays within 0 to 255, so the shifted half and the other one never
    // overlap.
    const __m128i alphaGreen = mixLanes(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8), w);
    return _mm_or_si128(redBlue, _mm_slli_epi16(alphaGreen, 8));
}

__m128i load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
void store(Pixel* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
__m128i gather(const Pixel* source, const std::int32_t* at) {
    return _mm_setr_epi32(static_cast<int>(source[at[0]]), static_cast<int>(source[at[1]]),
                          static_cast<int>(source[at[2]]), static_cast<int>(source[at[3]]));
}

// Turns four source pixels into 4 * K output pixels per round. Output pixel i must begin a run of
// its source pixel. Both positions are references, so the caller goes on where the groups end; the
// loop's bound also keeps the load to source pixels the output needs.
template <int K>
void enlargeGroups(const Pixel* source, std::size_t& from, Pixel* out, std::size_t& i, std::size_t n) {
    for (; i + 4 * K <= n; i += 4 * K, from += 4) {
        const __m128i s = load(source + from);
        if constexpr (K == 2) {
            store(out + i, _mm_shuffle_epi32(s, _MM_SHUFFLE(1, 1, 0, 0)));
            store(out + i + 4, _mm_shuffle_epi32(s, _MM_SHUFFLE(3, 3, 2, 2)));
        } else if constexpr (K == 3) {
            // _MM_SHUFFLE names the highest lane first, so this stores pixels 0, 0, 0, 1.
            store(out + i, _mm_shuffle_epi32(s, _MM_SHUFFLE(1, 0, 0, 0)));
            store(out + i + 4, _mm_shuffle_epi32(s, _MM_SHUFFLE(2, 2, 1, 1)));
            store(out + i + 8, _mm_shuffle_epi32(s, _MM_SHUFFLE(3, 3, 3, 2)));
        } else {
            store(out + i, _mm_shuffle_epi32(s, _MM_SHUFFLE(0, 0, 0, 0)));
            store(out + i + 4, _mm_shuffle_epi32(s, _MM_SHUFFLE(1, 1, 1, 1)));
            store(out + i + 8, _mm_shuffle_epi32(s, _MM_SHUFFLE(2, 2, 2, 2)));
            store(out + i + 12, _mm_shuffle_epi32(s, _MM_SHUFFLE(3, 3, 3, 3)));
        }
    }
}

void enlarge(const Pixel* source, int k, int start, std::span<Pixel> out) {
    if (out.empty()) return;
    if (k == 1) {
        std::memcpy(out.data(), source + start, out.size_bytes());
        return;
    }
    // Shuffle patterns exist only for the factors 2 to 4.
    if (k > 4) {
        portableRowOperations().enlarge(source, k, start, out);
        return;
    }
    const auto kk = static_cast<std::size_t>(k), n = out.size();
    std::size_t i = 0, at = static_cast<std::size_t>(start);
    // The cut run at the start, then four source pixels at a time, then the rest.
    for (; i < n && (at + i) % kk != 0; ++i) out[i] = source[(at + i) / kk];
    // Unless the output is already full, at + i is now a multiple of k: k = 3 and start = 4 write
    // two single pixels, and from is 2.
    std::size_t from = (at + i) / kk;
    if (k == 2) enlargeGroups<2>(source, from, out.data(), i, n);
    if (k == 3) enlargeGroups<3>(source, from, out.data(), i, n);
    if (k == 4) enlargeGroups<4>(source, from, out.data(), i, n);
    for (; i < n; ++i) out[i] = source[(at + i) / kk];
}

void mixColumns(const Pixel* source, const ColumnTaps& taps, int start, std::span<Pixel> out) {
    const auto at = static_cast<std::size_t>(start), n = out.size();
    const std::int32_t* first = taps.first.data() + at;
    const std::int32_t* second = taps.second.data() + at;
    const std::uint16_t* weight = taps.weight.data() + at;
    const std::uint32_t* spread = taps.spread.data() + at;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        // Every pixel is fetched by its own index, so shrinking, where neighbouring columns skip
        // source pixels, needs no separate path.
        store(out.data() + i, mix4(gather(source, first + i), gather(source, second + i), load(spread + i)));
    }
    for (; i < n; ++i) out[i] = mixPixels(source[first[i]], source[second[i]], weight[i]);
}

void mixRows(const Pixel* a, const Pixel* b, int weight, std::span<Pixel> out) {
    // The weight must stay below 256: 255 * 128 = 32640 still fits a signed 16-bit lane, 256 * 128
    // would turn negative.
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight * 128));
    const std::size_t n = out.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) store(out.data() + i, mix4(load(a + i), load(b + i), w));
    for (; i < n; ++i) out[i] = mixPixels(a[i], b[i], static_cast<std::uint32_t>(weight));
}

}  // namespace

const RowOperations* sse2RowOperations() {
    // The AVX2 set takes its enlarge from this table.
    static constexpr RowOperations operations{enlarge, mixColumns, mixRows};
    return &operations;
}

#else

// Null sends bestRowOperations() on to the portable set.
const RowOperations* sse2RowOperations() { return nullptr; }

#endif

}  // namespace platform::sdl
