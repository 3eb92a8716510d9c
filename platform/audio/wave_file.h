#pragma once
// Wave sounds: a RIFF WAVE file parsed from its bytes and decoded to float
// samples. The encodings that desktop players take are read, in the classic
// header and the extensible one: PCM of 8, 16, 24 and 32 bits, IEEE float of
// 32 and 64 bits, A-law and µ-law, IMA ADPCM and Microsoft ADPCM, at any
// sampling rate, with 1 to 8 channels (ADPCM: 1 or 2). A sound of more than
// two channels is mixed down to stereo as it is decoded.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/time.h"

namespace platform::audio {

// How the samples were stored in the file.
enum class WaveEncoding { Pcm8, Pcm16, Pcm24, Pcm32, Float32, Float64, ALaw, MuLaw, ImaAdpcm, MsAdpcm };

// A decoded sound: interleaved samples (-1..1) at the file's own rate, one
// or two channels.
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
// minutes and 2^25 samples; the rest is not played. Float samples past full
// scale are clipped. A file that is no wave, is damaged or uses an encoding
// not listed above throws platform::Error; for an encoding, its message names
// it in words ("Nieobsługiwany format dźwięku: GSM 6.10.").
Wave decodeWave(std::span<const std::uint8_t> bytes);

// Reads `file` and decodes it as decodeWave() does. A file that is no regular
// file or that this user may not read (it is never opened then: a FIFO does
// not block, a device is not read), or one over 64 MiB, throws platform::Error
// too, whose reason() says what is wrong ("to nie zwykły plik, lecz kolejka FIFO.").
Wave loadWave(const std::filesystem::path& file);

}  // namespace platform::audio
