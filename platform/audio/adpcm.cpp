/*
 * Expands IMA and Microsoft ADPCM data into interleaved float samples appended to `out`. Both
 * decoders walk the data block by block, and each block's header sets the state of every channel
 * anew, so a block decodes without the ones before it. Each 4-bit code then passes through its
 * channel's expand, which returns one sample and adapts the state for the next code; codes must
 * therefore be fed in stream order. A short last block is decoded as far as it reaches, and a
 * remainder smaller than a header is ignored. When a bad block header throws, the samples of
 * earlier blocks are already in `out`.
 */
#include "platform/audio/adpcm.h"

#include <algorithm>
#include <array>
#include <climits>

#include "platform/audio/byte_reader.h"
#include "platform/error.h"

namespace platform::audio {
namespace {

using detail::i16;
using detail::u8;

// Maps 16-bit samples to -1.0 up to just below 1.0.
constexpr float kScale = 1.0f / 32768.0f;

std::int32_t clampSample(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

// ---- IMA ADPCM ------------------------------------------------------------

constexpr std::array<std::int32_t, 89> kImaSteps = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Indexed by the code's low three bits: small differences move one step size down, larger ones two
// to eight up, so the step follows the signal.
constexpr std::array<int, 8> kImaIndexChange = {-1, -1, -1, -1, 2, 4, 6, 8};

// One channel's running state. `index` must stay within 0 to 88, because expand looks up the step
// without checking it.
struct ImaChannel {
    std::int32_t sample = 0;
    int index = 0;

    // Bit 3 is the sign, the lower bits the magnitude. At index 0 (step 7), code 4 gives (2*4+1)*7
    // >> 3 = 7, so the sample rises by 7 and the index becomes 2; code 12 lowers it by 7 instead.
    std::int32_t expand(unsigned nibble) {
        const std::int32_t step = kImaSteps[static_cast<std::size_t>(index)];
        // The difference as (magnitude + 1/2) * step / 4, rounded down once,
        // as FFmpeg's decoder computes it; adding the shifted steps bit by bit
        // rounds each term down and drifts from it by a few units.
        const std::int32_t diff = ((2 * static_cast<std::int32_t>(nibble & 7) + 1) * step) >> 3;
        sample = clampSample(static_cast<std::int64_t>(sample) + ((nibble & 8) ? -diff : diff));
        index = std::clamp(index + kImaIndexChange[nibble & 7], 0, static_cast<int>(kImaSteps.size()) - 1);
        return sample;
    }
};

// ---- Microsoft ADPCM ------------------------------------------------------

constexpr std::array<std::int32_t, 16> kMsAdaptation = {230, 230, 230, 230, 307, 409, 512, 614,
                                                        768, 614, 512, 409, 307, 230, 230, 230};
// Keeps delta * 768 within 32 bits, however a damaged block starts.
constexpr std::int32_t kMsMaxDelta = INT32_MAX / 768;

// One channel's running state: the next sample is predicted from the last two, and the code
// corrects it in units of delta.
struct MsChannel {
    MsAdpcmCoefficients coefficients;
    std::int32_t delta = 16;
    std::int32_t sample1 = 0;  // the most recent sample
    std::int32_t sample2 = 0;  // the one before it

    std::int32_t expand(unsigned nibble) {
        // The coefficients are in 1/256. With 512 and -256, samples 100 and then 90 before it give
        // (51200 - 23040) / 256 = 110, a straight line continued.
        const std::int64_t predicted =
            (static_cast<std::int64_t>(sample1) * coefficients.first + static_cast<std::int64_t>(sample2) * coefficients.second) / 256;
        // The code is a four-bit two's complement number: 7 stays 7, 8 becomes -8, 15 becomes -1.
        const std::int32_t signedNibble = (nibble & 8) ? static_cast<std::int32_t>(nibble) - 16 : static_cast<std::int32_t>(nibble);
        const std::int32_t next = clampSample(predicted + static_cast<std::int64_t>(signedNibble) * delta);
        // The factors are in 1/256 as well: from delta 16, code 7 gives 614*16 >> 8 = 38, while
        // code 0 gives 14, which is raised to the minimum 16.
        delta = std::clamp((kMsAdaptation[nibble] * delta) >> 8, 16, kMsMaxDelta);
        sample2 = sample1;
        sample1 = next;
        return next;
    }
};

}  // namespace

void decodeImaAdpcm(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign, std::vector<float>& out) {
    const auto ch = static_cast<std::size_t>(channels);
    const std::size_t header = 4 * ch;
    const std::size_t group = 4 * ch;  // 8 samples of each channel
    // The state array has room for two channels. A block at least as long as its header also
    // ensures that every pass of the loop moves forward.
    if (ch < 1 || ch > 2 || blockAlign < header) throw Error("Plik dźwiękowy IMA ADPCM ma nieprawidłowy rozmiar bloku.");

    // `pos` never exceeds the data size, so the unsigned subtraction cannot wrap.
    for (std::size_t pos = 0; data.size() - pos >= header;) {
        const auto block = data.subspan(pos, std::min(blockAlign, data.size() - pos));
        pos += block.size();

        std::array<ImaChannel, 2> state;
        for (std::size_t c = 0; c < ch; ++c) {
            state[c].sample = i16(block, 4 * c);
            const int index = u8(block, 4 * c + 2);
            // The index is read from the data and must be checked before expand uses it to address
            // the step table.
            if (index >= static_cast<int>(kImaSteps.size()))
                throw Error("Plik dźwiękowy IMA ADPCM jest uszkodzony: nieprawidłowy indeks kroku w nagłówku bloku.");
            state[c].index = index;
        }
        // The division drops an incomplete last group. A stereo block of 1024 bytes has an 8-byte
        // header and 127 groups, giving 1 + 8*127 = 1017 frames.
        const std::size_t groups = (block.size() - header) / group;
        const std::size_t first = out.size();
        out.resize(first + (1 + 8 * groups) * ch);
        // The header's sample is itself the block's first frame.
        for (std::size_t c = 0; c < ch; ++c) out[first + c] = static_cast<float>(state[c].sample) * kScale;
        for (std::size_t g = 0; g < groups; ++g) {
            for (std::size_t c = 0; c < ch; ++c) {
                const std::size_t at = header + g * group + 4 * c;
                for (std::size_t b = 0; b < 4; ++b) {
                    const unsigned byte = u8(block, at + b);
                    // Each byte holds two consecutive samples of one channel, low nibble first.
                    // Byte 2 of group 1 fills frames 13 and 14.
                    const std::size_t frame = 1 + 8 * g + 2 * b;
                    out[first + frame * ch + c] = static_cast<float>(state[c].expand(byte & 0x0f)) * kScale;
                    out[first + (frame + 1) * ch + c] = static_cast<float>(state[c].expand(byte >> 4)) * kScale;
                }
            }
        }
    }
}

void decodeMsAdpcm(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign,
                   std::span<const MsAdpcmCoefficients> coefficients, std::vector<float>& out) {
    const auto ch = static_cast<std::size_t>(channels);
    const std::size_t header = 7 * ch;
    if (ch < 1 || ch > 2 || blockAlign < header) throw Error("Plik dźwiękowy MS ADPCM ma nieprawidłowy rozmiar bloku.");
    if (coefficients.empty()) throw Error("Plik dźwiękowy MS ADPCM nie ma tablicy współczynników.");

    for (std::size_t pos = 0; data.size() - pos >= header;) {
        const auto block = data.subspan(pos, std::min(blockAlign, data.size() - pos));
        pos += block.size();

        // The header holds, field by field, one value for each channel.
        std::array<MsChannel, 2> state;
        for (std::size_t c = 0; c < ch; ++c) {
            const std::size_t predictor = u8(block, c);
            if (predictor >= coefficients.size())
                throw Error("Plik dźwiękowy MS ADPCM jest uszkodzony: nieprawidłowy numer predyktora w nagłówku bloku.");
            state[c].coefficients = coefficients[predictor];
            // For stereo, the deltas lie at bytes 2 and 4, the newer samples at 6 and 8, the older
            // ones at 10 and 12.
            state[c].delta = i16(block, ch + 2 * c);
            state[c].sample1 = i16(block, 3 * ch + 2 * c);
            state[c].sample2 = i16(block, 5 * ch + 2 * c);
        }
        // The two header samples come first, the older one before the newer.
        const std::size_t nibbles = (block.size() - header) * 2;
        // A mono block of 256 bytes has 249 bytes of codes, hence 2 + 498 = 500 frames.
        const std::size_t frames = 2 + nibbles / ch;
        const std::size_t first = out.size();
        out.resize(first + frames * ch);
        for (std::size_t c = 0; c < ch; ++c) {
            out[first + c] = static_cast<float>(state[c].sample2) * kScale;
            out[first + ch + c] = static_cast<float>(state[c].sample1) * kScale;
        }
        for (std::size_t n = 0; n < (nibbles / ch) * ch; ++n) {
            const unsigned byte = u8(block, header + n / 2);
            // The high nibble comes first here, the reverse of IMA. Codes alternate between
            // channels, so in stereo each byte holds one frame: channel 0 high, channel 1 low.
            const unsigned nibble = (n % 2 == 0) ? (byte >> 4) : (byte & 0x0f);
            const std::size_t c = n % ch;
            out[first + 2 * ch + n] = static_cast<float>(state[c].expand(nibble)) * kScale;
        }
    }
}

}  // namespace platform::audio
