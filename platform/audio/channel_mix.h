#pragma once
// Mixing a sound of more than two channels down to the two that the program
// plays: each source channel goes to the left and right at the gains its
// speaker's place calls for, and each side is scaled so that no mix can go
// past full scale.
#include <array>
#include <cstdint>
#include <vector>

namespace platform::audio {

// The left and right gains of each source channel, in the file's order.
using StereoGains = std::vector<std::array<float, 2>>;

// `speakerMask` is the wave format's speaker mask: its set bits, lowest first,
// name the speakers of the channels in order (front left, front right, front
// centre, low frequency, back left, back right, ...). With a mask of 0, or
// for channels past the mask's speakers, the usual layout for that many
// channels is taken (quadraphonic for 4, 5.1 for 6, 7.1 for 8); a channel
// whose place is still not known goes to both sides at half the gain.
StereoGains stereoGains(int channels, std::uint32_t speakerMask);

}  // namespace platform::audio
