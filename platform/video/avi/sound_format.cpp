/*
 * Turns the bytes of a stream's 'strf' chunk into a SoundFormat and the stream's sound chunks into
 * float samples. readSoundFormat() settles the tag, the coefficients and finally the encoding, and
 * SoundChunkDecoder::decode() goes by that encoding. The decoder works in pieces: it reports how
 * many bytes it took, and the caller comes back with the rest. Between calls it keeps the bytes of
 * an unfinished PCM frame in carried_, so the chunks of a stream must arrive in order.
 */
#include "platform/video/avi/sound_format.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/error.h"
#include "platform/video/media_limits.h"

namespace platform::video::avi {

namespace {

constexpr std::uint16_t kPcm = 0x0001;
constexpr std::uint16_t kMsAdpcm = 0x0002;
constexpr std::uint16_t kImaAdpcm = 0x0011;
constexpr std::uint16_t kExtensible = 0xFFFE;
constexpr int kMaxRate = 768'000;
constexpr std::size_t kMaxBlockAlign = 1u << 16;
constexpr std::size_t kMaxCoefficients = 256;

// The table of Microsoft ADPCM's coefficient pairs that every encoder writes,
// for a stream whose format leaves it out.
constexpr std::array<audio::MsAdpcmCoefficients, 7> kStandardCoefficients = {
    {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}};

std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(u16(b, at)) | static_cast<std::uint32_t>(u16(b, at + 2)) << 16;
}

// Names an encoding only when all the numbers agree with each other: 16-bit stereo PCM needs a
// block of exactly 4 bytes. An ADPCM block must at least hold its header, 4 bytes a channel for
// IMA and 7 for Microsoft.
SoundEncoding encodingOf(const SoundFormat& f) {
    if (f.channels < 1 || f.channels > 2 || f.rate < kMinSoundRate || f.rate > kMaxRate || f.blockAlign == 0 ||
        f.blockAlign > kMaxBlockAlign)
        return SoundEncoding::other;
    const auto ch = static_cast<std::size_t>(f.channels);
    switch (f.tag) {
        case kPcm:
            if (f.bitsPerSample == 8 && f.blockAlign == ch) return SoundEncoding::pcm8;
            if (f.bitsPerSample == 16 && f.blockAlign == 2 * ch) return SoundEncoding::pcm16;
            return SoundEncoding::other;
        case kImaAdpcm:
            return f.bitsPerSample == 4 && f.blockAlign >= 4 * ch ? SoundEncoding::imaAdpcm : SoundEncoding::other;
        case kMsAdpcm:
            return f.bitsPerSample == 4 && f.blockAlign >= 7 * ch ? SoundEncoding::msAdpcm : SoundEncoding::other;
        default:
            return SoundEncoding::other;
    }
}

}  // namespace

// Accepts the shorter forms of the header too: 14 bytes are the minimum, the bits per sample need
// 16, the extension's size 18. What is absent reads as 0 or empty.
std::optional<SoundFormat> readSoundFormat(std::span<const std::uint8_t> chunk) {
    if (chunk.size() < 14) return std::nullopt;
    SoundFormat f;
    f.tag = u16(chunk, 0);
    f.channels = u16(chunk, 2);
    // Capped so that the value fits an int; the cap is still far above kMaxRate, so such a rate
    // ends as SoundEncoding::other.
    f.rate = static_cast<int>(std::min<std::uint32_t>(u32(chunk, 4), 1u << 30));
    f.bytesPerSecond = u32(chunk, 8);
    f.blockAlign = u16(chunk, 12);
    f.bitsPerSample = chunk.size() >= 16 ? u16(chunk, 14) : 0;
    // The declared extension size is cut to the bytes really present.
    const std::size_t extra = chunk.size() >= 18 ? std::min<std::size_t>(u16(chunk, 16), chunk.size() - 18) : 0;
    const auto extension = chunk.subspan(std::min<std::size_t>(18, chunk.size()), extra);
    // The extensible header: the sub-format's GUID begins with the format tag.
    if (f.tag == kExtensible && extension.size() >= 8) f.tag = u16(extension, 6);
    if (f.tag == kMsAdpcm) {
        // Samples a block, the number of coefficient pairs, the pairs.
        const std::size_t count = extension.size() >= 4 ? u16(extension, 2) : 0;
        // The pairs start at byte 4 and take 4 bytes each, so 7 pairs need 32 bytes. A count that
        // is 0, too large or not backed by enough data selects the standard table.
        if (count > 0 && count <= kMaxCoefficients && extension.size() >= 4 + 4 * count) {
            for (std::size_t i = 0; i < count; ++i)
                f.coefficients.push_back({static_cast<std::int16_t>(u16(extension, 4 + 4 * i)),
                                          static_cast<std::int16_t>(u16(extension, 6 + 4 * i))});
        } else {
            f.coefficients.assign(kStandardCoefficients.begin(), kStandardCoefficients.end());
        }
    }
    // Comes last, since it depends on the tag found in the extensible header.
    f.encoding = encodingOf(f);
    return f;
}

std::string soundFormatName(std::uint16_t tag) {
    switch (tag) {
        // Encodings of ours, in a form they are not decoded in (more channels, other bits).
        case kPcm: return "PCM";
        case kMsAdpcm: return "MS ADPCM";
        case kImaAdpcm: return "IMA ADPCM";
        case 0x0003: return "IEEE float";
        case 0x0006: return "A-law";
        case 0x0007: return "u-law";
        case 0x0031: return "GSM 6.10";
        case 0x0050: return "MPEG Audio";
        case 0x0055: return "MP3";
        case 0x00FF: return "AAC";
        case 0x2000: return "AC-3";
        default: break;
    }
    char name[16];
    std::snprintf(name, sizeof name, "0x%04X", static_cast<unsigned>(tag));
    return std::string("dźwięku ") + name;
}

// Appends to `out` and returns the bytes consumed. With 4-byte blocks, a `maxBytes` of 10 takes 8
// bytes and one of 3 still takes 4, so a small limit cannot stall the caller; a chunk shorter than
// that is taken whole.
std::size_t SoundChunkDecoder::decode(std::span<const std::uint8_t> chunk, std::size_t maxBytes,
                                      std::vector<float>& out) {
    const SoundFormat& f = format_;
    const std::size_t block = f.blockAlign;
    // Whole blocks (or PCM frames) at a time, at least one.
    const std::size_t take = std::min(chunk.size(), std::max(block, maxBytes / block * block));
    const auto part = chunk.first(take);
    switch (f.encoding) {
        case SoundEncoding::pcm8:
        case SoundEncoding::pcm16: {
            const bool wide = f.encoding == SoundEncoding::pcm16;
            std::span<const std::uint8_t> data = part;
            // A frame split across chunks: its first bytes wait for the rest.
            std::vector<std::uint8_t> joined;
            if (!carried_.empty()) {
                joined = carried_;
                joined.insert(joined.end(), part.begin(), part.end());
                data = joined;
                carried_.clear();
            }
            // With 4-byte frames, 10 bytes give 2 frames and leave 2 bytes to carry over.
            const std::size_t whole = data.size() / block * block;
            const std::size_t first = out.size();
            const std::size_t samples = wide ? whole / 2 : whole;
            out.resize(first + samples);
            // Both widths map to -1 up to just below 1. 8-bit samples are unsigned with silence at
            // 128: 0 becomes -1, 255 becomes 0.992.
            for (std::size_t i = 0; i < samples; ++i)
                out[first + i] = wide ? static_cast<float>(static_cast<std::int16_t>(u16(data, 2 * i))) / 32768.0f
                                      : static_cast<float>(static_cast<int>(data[i]) - 128) / 128.0f;
            // `data` views the chunk or `joined`, not carried_ itself, so the assignment does not
            // read from what it overwrites.
            carried_.assign(data.begin() + static_cast<std::ptrdiff_t>(whole), data.end());
            break;
        }
        case SoundEncoding::imaAdpcm:
        case SoundEncoding::msAdpcm:
            // Block by block, so that a damaged block loses itself alone.
            for (std::size_t at = 0; at < part.size(); at += block) {
                const auto one = part.subspan(at, std::min(block, part.size() - at));
                const std::size_t before = out.size();
                try {
                    if (f.encoding == SoundEncoding::imaAdpcm)
                        audio::decodeImaAdpcm(one, f.channels, block, out);
                    else
                        audio::decodeMsAdpcm(one, f.channels, block, f.coefficients, out);
                } catch (const Error&) {
                    // Drops the samples the block had added before it failed, so that no part of
                    // it is heard.
                    out.resize(before);
                }
            }
            break;
        // Nothing is appended, but the bytes still count as taken, so the caller moves on.
        case SoundEncoding::other:
            break;
    }
    return take;
}

}  // namespace platform::video::avi
