#pragma once
// The two logarithmic telephone encodings of 8 bits a sample (ITU-T G.711),
// expanded to 16-bit linear values.
#include <cstdint>

namespace platform::audio {

// A µ-law byte as a linear sample, -32124..32124.
std::int16_t muLawToLinear(std::uint8_t code);
// An A-law byte as a linear sample, -32256..32256.
std::int16_t aLawToLinear(std::uint8_t code);

}  // namespace platform::audio
