#pragma once
// Decoders of the two ADPCM encodings found in wave files. Both take the bytes
// of a data chunk, a sequence of blocks of `blockAlign` bytes each, and append
// interleaved samples (-1..1) to `out`. A last block cut short yields the
// samples its complete bytes hold. A block whose header is out of range
// throws platform::Error.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::audio {

// IMA ADPCM (wave format 0x0011), 4 bits a sample. Each block starts with one
// header of 4 bytes a channel (first sample, step index, reserved), followed
// by groups of 4 bytes a channel holding 8 samples each, low nibble first.
// `channels` is 1 or 2; `blockAlign` is at least 4 * channels.
void decodeImaAdpcm(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign, std::vector<float>& out);

// A coefficient pair of Microsoft ADPCM, in units of 1/256.
struct MsAdpcmCoefficients {
    std::int16_t first = 0;
    std::int16_t second = 0;
};

// Microsoft ADPCM (wave format 0x0002), 4 bits a sample. Each block starts with
// a header of 7 bytes a channel (predictor index, initial delta, the two most
// recent samples), then one nibble a sample, high nibble first, channels
// alternating. `coefficients` is the table from the fmt chunk (not empty);
// a predictor index beyond it is an error. `channels` is 1 or 2; `blockAlign`
// is at least 7 * channels.
void decodeMsAdpcm(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign,
                   std::span<const MsAdpcmCoefficients> coefficients, std::vector<float>& out);

}  // namespace platform::audio
