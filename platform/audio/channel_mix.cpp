#include "platform/audio/channel_mix.h"

#include <algorithm>
#include <bit>

namespace platform::audio {
namespace {

constexpr float kSide = 0.70710678f;  // -3 dB: a centre or surround speaker shared or folded in

// Left and right gains of each speaker of the mask, by its bit.
constexpr std::array<std::array<float, 2>, 18> kSpeakerGains = {{
    {1.0f, 0.0f},    // front left
    {0.0f, 1.0f},    // front right
    {kSide, kSide},  // front centre
    {0.0f, 0.0f},    // low frequency: left out, as a pair of speakers has no subwoofer
    {kSide, 0.0f},   // back left
    {0.0f, kSide},   // back right
    {1.0f, 0.0f},    // front left of centre
    {0.0f, 1.0f},    // front right of centre
    {0.5f, 0.5f},    // back centre
    {kSide, 0.0f},   // side left
    {0.0f, kSide},   // side right
    {0.5f, 0.5f},    // top centre
    {kSide, 0.0f},   // top front left
    {0.5f, 0.5f},    // top front centre
    {0.0f, kSide},   // top front right
    {kSide, 0.0f},   // top back left
    {0.5f, 0.5f},    // top back centre
    {0.0f, kSide},   // top back right
}};

constexpr std::array<float, 2> kUnplaced = {0.5f, 0.5f};

// The speakers of the usual layouts, as mask bits, for files that name none.
std::uint32_t usualLayout(int channels) {
    constexpr std::uint32_t fl = 1u << 0, fr = 1u << 1, fc = 1u << 2, lfe = 1u << 3, bl = 1u << 4, br = 1u << 5,
                            bc = 1u << 8, sl = 1u << 9, sr = 1u << 10;
    switch (channels) {
    case 1: return fc;
    case 2: return fl | fr;
    case 3: return fl | fr | fc;
    case 4: return fl | fr | bl | br;
    case 5: return fl | fr | fc | bl | br;
    case 6: return fl | fr | fc | lfe | bl | br;
    case 7: return fl | fr | fc | lfe | bc | sl | sr;
    case 8: return fl | fr | fc | lfe | bl | br | sl | sr;
    default: return 0;
    }
}

}  // namespace

StereoGains stereoGains(int channels, std::uint32_t speakerMask) {
    const int count = std::max(channels, 0);
    // A mask naming fewer speakers than there are channels says nothing
    // reliable about them: the usual layout is taken instead.
    std::uint32_t mask = speakerMask;
    if (std::popcount(mask) < count) mask = usualLayout(count);
    StereoGains gains;
    gains.reserve(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) {
        if (mask == 0) {
            gains.push_back(kUnplaced);
            continue;
        }
        const auto bit = static_cast<std::size_t>(std::countr_zero(mask));
        mask &= mask - 1;
        gains.push_back(bit < kSpeakerGains.size() ? kSpeakerGains[bit] : kUnplaced);
    }
    // Each side is scaled down to gains that add up to at most one.
    for (std::size_t side = 0; side < 2; ++side) {
        float sum = 0.0f;
        for (const auto& g : gains) sum += g[side];
        if (sum > 1.0f)
            for (auto& g : gains) g[side] /= sum;
    }
    return gains;
}

}  // namespace platform::audio
