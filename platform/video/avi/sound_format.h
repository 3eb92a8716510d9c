#pragma once
// The format of an AVI sound stream (its 'strf' chunk, a WAVEFORMATEX) and
// the decoding of its chunks to float samples at the stream's own rate: PCM
// of 8 and 16 bits, IMA ADPCM and Microsoft ADPCM (each chunk whole blocks
// of the block size), mono or stereo.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/adpcm.h"

namespace platform::video::avi {

enum class SoundEncoding { pcm8, pcm16, imaAdpcm, msAdpcm, other };

struct SoundFormat {
    std::uint16_t tag = 0;  // wFormatTag (the sub-format's for the extensible header)
    SoundEncoding encoding = SoundEncoding::other;
    int channels = 0;
    int rate = 0;
    std::uint32_t bytesPerSecond = 0;
    std::size_t blockAlign = 0;
    int bitsPerSample = 0;
    std::vector<audio::MsAdpcmCoefficients> coefficients;  // Microsoft ADPCM only
};

// The stream's format; nothing when the chunk is too short for a
// WAVEFORMAT. An encoding this reader does not decode, or one whose fields
// it cannot decode (no channels, a block size too small, a rate out of
// range), comes back as SoundEncoding::other.
std::optional<SoundFormat> readSoundFormat(std::span<const std::uint8_t> formatChunk);

// The format's name in words, for messages: "MP3", or its number.
std::string soundFormatName(std::uint16_t tag);

// Decodes chunks of one stream to interleaved float samples (-1..1) at the
// stream's rate and channel count. Bytes of a PCM frame split between two
// chunks are carried over; an ADPCM block whose header is damaged is left out.
class SoundChunkDecoder {
public:
    explicit SoundChunkDecoder(SoundFormat format) : format_(std::move(format)) {}
    const SoundFormat& format() const { return format_; }
    // Appends the samples of `chunk` to `out`, at most `maxBytes` of the
    // chunk at a time; call again with the rest (returns the bytes used).
    std::size_t decode(std::span<const std::uint8_t> chunk, std::size_t maxBytes, std::vector<float>& out);

private:
    SoundFormat format_;
    std::vector<std::uint8_t> carried_;
};

}  // namespace platform::video::avi
