#pragma once
// The "fmt " chunk of a wave file: how its samples are stored. Both the
// classic layout and the extensible one (a sub-format, the valid bits and a
// speaker mask after the classic fields) are read; what the program cannot
// decode is refused with the encoding's name in words.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/adpcm.h"

namespace platform::audio {

// The stored forms of samples that the program decodes.
enum class SampleCoding { pcm, ieeeFloat, aLaw, muLaw, imaAdpcm, msAdpcm };

struct WaveFormat {
    SampleCoding coding = SampleCoding::pcm;
    int channels = 0;                  // 1 to kMaxWaveChannels
    int sampleRate = 0;
    std::size_t blockAlign = 0;
    int bitsPerSample = 0;             // the container of one sample: 8, 16, 24, 32 or 64 (4 for ADPCM)
    std::uint32_t speakerMask = 0;     // extensible header only; 0 when the file names no speakers
    std::vector<MsAdpcmCoefficients> coefficients;  // Microsoft ADPCM only

    // Bytes of one sample of one channel (PCM, float and the logarithmic codings).
    std::size_t sampleBytes() const { return static_cast<std::size_t>(bitsPerSample / 8); }
};

inline constexpr int kMaxWaveChannels = 8;

// Reads a "fmt " chunk. Throws platform::Error: for a chunk too short or with
// impossible values, "damaged"; for an encoding, depth or channel count the
// program does not decode, a sentence naming it ("Nieobsługiwany format
// dźwięku: GSM 6.10.").
WaveFormat parseWaveFormat(std::span<const std::uint8_t> chunk);

// The name of the encoding a format tag stands for, in words: "GSM 6.10",
// "MPEG Layer 3 (MP3)", or "nieznany format nr 0x1234" for a tag not known.
std::string waveFormatName(std::uint16_t tag);

}  // namespace platform::audio
