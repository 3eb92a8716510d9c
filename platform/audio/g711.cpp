#include "platform/audio/g711.h"

namespace platform::audio {

// µ-law stores the complement of sign, a 3-bit segment and a 4-bit step. The
// magnitude of a step doubles from one segment to the next, and a bias of
// 0x84 makes the segments meet without a gap at zero.
std::int16_t muLawToLinear(std::uint8_t code) {
    const unsigned u = ~code & 0xFFu;
    const unsigned segment = (u >> 4) & 0x07u;
    const int magnitude = static_cast<int>((((u & 0x0Fu) << 3) + 0x84u) << segment);
    return static_cast<std::int16_t>((u & 0x80u) ? 0x84 - magnitude : magnitude - 0x84);
}

// A-law stores sign, segment and step with every other bit inverted. The
// first two segments have the same step; each later one doubles it. Each
// value lies in the middle of its step.
std::int16_t aLawToLinear(std::uint8_t code) {
    const unsigned a = code ^ 0x55u;
    const unsigned segment = (a >> 4) & 0x07u;
    unsigned magnitude = (a & 0x0Fu) << 4;
    if (segment == 0) {
        magnitude += 8;
    } else {
        magnitude += 0x108;
        magnitude <<= segment - 1;
    }
    const int value = static_cast<int>(magnitude);
    return static_cast<std::int16_t>((a & 0x80u) ? value : -value);
}

}  // namespace platform::audio
