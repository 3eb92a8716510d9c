#pragma once
// The row operations the desktop scaler is made of, one set per instruction
// set: every set gives exactly the same pixels. A mix of two pixels takes each
// channel (alpha included) as (a * (256 - w) + b * w) >> 8, w in 1/256 and
// below 256.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/color.h"

namespace platform::sdl {

// Per output column: the two source pixels it mixes and the weight of the
// second, in 1/256 (0 when the column is a copy of the first). The columns run
// in order: `first` never decreases and `second` is `first` or the next pixel.
struct ColumnTaps {
    std::size_t sourceWidth = 0;  // the source row's length
    std::vector<std::int32_t> first;
    std::vector<std::int32_t> second;
    std::vector<std::uint16_t> weight;
    std::vector<std::uint32_t> spread;  // each weight times 128, twice: once per half of a pixel

    void push(std::int32_t from, std::int32_t to, std::uint16_t w) {
        first.push_back(from);
        second.push_back(to);
        weight.push_back(w);
        spread.push_back(std::uint32_t{w} * 128u * 0x00010001u);
    }
};

// The mix of two pixels, `w` / 256 of `b`, channel by channel.
inline Pixel mixPixels(Pixel a, Pixel b, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    const std::uint32_t redBlue = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const std::uint32_t alphaGreen = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

struct RowOperations {
    // out[i] = source[(start + i) / k] for i < out.size(): a row enlarged k times.
    void (*enlarge)(const Pixel* source, int k, int start, std::span<Pixel> out);
    // out[i] = the mix of source[first[start + i]] and source[second[start + i]].
    void (*mixColumns)(const Pixel* source, const ColumnTaps& taps, int start, std::span<Pixel> out);
    // out[i] = the mix of a[i] and b[i] with the weight `weight` of b.
    void (*mixRows)(const Pixel* a, const Pixel* b, int weight, std::span<Pixel> out);
};

// Plain C++, for every machine.
const RowOperations& portableRowOperations();
// SSE2, where the program is built for x86-64 (null elsewhere).
const RowOperations* sse2RowOperations();
// AVX2, where the processor has it (null elsewhere).
const RowOperations* avx2RowOperations();
// The fastest set this build and this processor have.
const RowOperations& bestRowOperations();

}  // namespace platform::sdl
