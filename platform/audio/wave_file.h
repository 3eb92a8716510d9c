#pragma once
// Wave sounds: a RIFF WAVE file parsed from its bytes and decoded to float
// samples. The encodings that sound files of the course's era use are read:
// PCM of 8 and 16 bits, IMA ADPCM and Microsoft ADPCM, at any sampling rate,
// mono or stereo.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/time.h"

namespace platform::audio {

// How the samples were stored in the file.
enum class WaveEncoding { Pcm8, Pcm16, ImaAdpcm, MsAdpcm };

// A decoded sound: interleaved samples (-1..1) at the file's own rate.
struct Wave {
    int sampleRate = 0;
    int channels = 0;
    WaveEncoding encoding = WaveEncoding::Pcm16;
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // The playing time of the sound.
    Duration length() const;
};

// Parses and decodes a RIFF WAVE file held in `bytes`. Chunks may come in any
// order; unknown chunks are skipped; a data chunk cut short by the end of the
// file yields the samples that are there. A sound is decoded up to ten
// minutes and 2^25 samples; the rest is not played. A file that is no wave,
// is damaged or uses an encoding not listed above throws platform::Error.
Wave decodeWave(std::span<const std::uint8_t> bytes);

// Reads `file` and decodes it as decodeWave() does; an unreadable file, or
// one over 64 MiB, throws platform::Error too.
Wave loadWave(const std::filesystem::path& file);

}  // namespace platform::audio
