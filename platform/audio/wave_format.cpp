/*
 * Turns the bytes of a wave's format chunk into a WaveFormat, or throws an Error that says why it
 * cannot. An extensible header is first reduced to the classic tag inside it, so one set of checks
 * serves both kinds. The tag then picks the coding, and the coding decides which channel counts,
 * sample sizes and block sizes pass. Linear codings return as soon as their sample size is
 * accepted; the ADPCM ones go on to the block size, and Microsoft ADPCM also to its coefficient
 * table.
 */
#include "platform/audio/wave_format.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "platform/audio/byte_reader.h"
#include "platform/error.h"

namespace platform::audio {
namespace {

using detail::fits;
using detail::u16;
using detail::u32;

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint16_t kTagPcm = 0x0001;
constexpr std::uint16_t kTagMsAdpcm = 0x0002;
constexpr std::uint16_t kTagFloat = 0x0003;
constexpr std::uint16_t kTagALaw = 0x0006;
constexpr std::uint16_t kTagMuLaw = 0x0007;
constexpr std::uint16_t kTagImaAdpcm = 0x0011;
constexpr std::uint16_t kTagExtensible = 0xFFFE;

// The sub-format of an extensible header is a GUID whose first two bytes are
// a classic format tag and whose other fourteen are always these.
constexpr std::array<std::uint8_t, 14> kSubFormatTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// For a header that is readable but asks for something not decoded here; contradictory or
// truncated headers go to detail::damaged() instead. Callers rely on it never returning: the
// default case of the coding switch has no break.
[[noreturn]] void refuse(const std::string& what) { throw Error("Nieobsługiwany format dźwięku: " + what + "."); }

struct KnownTag {
    std::uint16_t tag;
    std::string_view name;
};

// Encodings met in wave files, for telling the user which one a file uses.
constexpr KnownTag kKnownTags[] = {
    {0x0001, "PCM"},
    {0x0002, "Microsoft ADPCM"},
    {0x0003, "IEEE float"},
    {0x0006, "A-law"},
    {0x0007, "µ-law"},
    {0x0010, "OKI ADPCM"},
    {0x0011, "IMA ADPCM"},
    {0x0014, "Yamaha G.723 ADPCM"},
    {0x0020, "Yamaha ADPCM"},
    {0x0022, "DSP Group TrueSpeech"},
    {0x0031, "GSM 6.10"},
    {0x0040, "G.721 ADPCM"},
    {0x0042, "G.723.1"},
    {0x0045, "G.726 ADPCM"},
    {0x0050, "MPEG-1 Audio (Layer 1 lub 2)"},
    {0x0055, "MPEG Layer 3 (MP3)"},
    {0x0064, "G.726 ADPCM"},
    {0x0065, "G.722 ADPCM"},
    {0x0069, "Voxware"},
    {0x0092, "Dolby AC-3 (S/PDIF)"},
    {0x00FF, "AAC"},
    {0x0160, "Windows Media Audio 1"},
    {0x0161, "Windows Media Audio 2"},
    {0x0162, "Windows Media Audio Professional"},
    {0x0163, "Windows Media Audio Lossless"},
    {0x0401, "Intel Music Coder"},
    {0x0402, "Indeo Audio"},
    {0x1610, "HE-AAC"},
    {0x2000, "Dolby AC-3"},
    {0x2001, "DTS"},
    {0xF1AC, "FLAC"},
};

}  // namespace

std::string waveFormatName(std::uint16_t tag) {
    const auto* known = std::find_if(std::begin(kKnownTags), std::end(kKnownTags), [tag](const KnownTag& k) { return k.tag == tag; });
    if (known != std::end(kKnownTags)) return std::string(known->name);
    // Six characters and the terminator fit, as a 16-bit tag has at most four hex digits: 0x1234.
    char number[8];
    std::snprintf(number, sizeof number, "0x%04X", static_cast<unsigned>(tag));
    return std::string("nieznany format nr ") + number;
}

WaveFormat parseWaveFormat(Bytes chunk) {
    if (chunk.size() < 16) detail::damaged("opis formatu jest za krótki");
    WaveFormat f;
    std::uint16_t tag = u16(chunk, 0);
    f.channels = u16(chunk, 2);
    const std::uint32_t rate = u32(chunk, 4);
    // Tested below only for ADPCM; decodeLinear() works out its frame size from the channels and
    // the sample size.
    f.blockAlign = u16(chunk, 12);
    f.bitsPerSample = u16(chunk, 14);
    int validBits = f.bitsPerSample;

    if (tag == kTagExtensible) {
        // cbSize, valid bits, speaker mask, sub-format GUID: 24 bytes after the classic 16.
        if (chunk.size() < 18 || u16(chunk, 16) < 22 || !fits(chunk, 18, 22)) detail::damaged("niepełny rozszerzony opis formatu");
        validBits = u16(chunk, 18);
        f.speakerMask = u32(chunk, 20);
        const std::uint16_t subTag = u16(chunk, 24);
        // The tail starts after the two tag bytes at 24 and ends at 40, just where the fits()
        // check above ends (18 + 22).
        if (!std::equal(kSubFormatTail.begin(), kSubFormatTail.end(), chunk.begin() + 26)) refuse("nieznany format rozszerzony");
        // ADPCM needs the classic header's own extension, which this one replaces.
        if (subTag != kTagPcm && subTag != kTagFloat && subTag != kTagALaw && subTag != kTagMuLaw)
            refuse(waveFormatName(subTag));
        // Samples that use fewer bits than their container are read whole:
        // the unused low bits are zero.
        if (validBits == 0) validBits = f.bitsPerSample;
        // 20 valid bits in a 24-bit container pass; 20 in a 16-bit one contradict themselves.
        if (validBits > f.bitsPerSample) detail::damaged("więcej bitów próbki niż ma jej miejsce");
        // From here on the header is handled as a classic one, and messages name the real encoding
        // rather than the extensible wrapper.
        tag = subTag;
    }

    switch (tag) {
    case kTagPcm: f.coding = SampleCoding::pcm; break;
    case kTagFloat: f.coding = SampleCoding::ieeeFloat; break;
    case kTagALaw: f.coding = SampleCoding::aLaw; break;
    case kTagMuLaw: f.coding = SampleCoding::muLaw; break;
    case kTagImaAdpcm: f.coding = SampleCoding::imaAdpcm; break;
    case kTagMsAdpcm: f.coding = SampleCoding::msAdpcm; break;
    default: refuse(waveFormatName(tag));
    }
    const bool adpcm = f.coding == SampleCoding::imaAdpcm || f.coding == SampleCoding::msAdpcm;
    if (f.channels < 1 || f.channels > (adpcm ? 2 : kMaxWaveChannels))
        throw Error("Nieobsługiwana liczba kanałów dźwięku: " + std::to_string(f.channels) + ".");
    // The upper bound also keeps the conversion to int lossless, and a zero rate would later be a
    // divisor.
    if (rate == 0 || rate > 1'000'000) detail::damaged("nieprawidłowa częstotliwość próbkowania");
    f.sampleRate = static_cast<int>(rate);

    const std::string bits = std::to_string(f.bitsPerSample) + " bitów";
    switch (f.coding) {
    case SampleCoding::pcm:
        // linearCoding() takes any size other than 8, 16 or 24 as 32 bits, so other sizes have to
        // stop here.
        if (f.bitsPerSample != 8 && f.bitsPerSample != 16 && f.bitsPerSample != 24 && f.bitsPerSample != 32)
            refuse("PCM " + bits);
        return f;
    case SampleCoding::ieeeFloat:
        // The same holds for floats: whatever is not 32 bits is read as 64.
        if (f.bitsPerSample != 32 && f.bitsPerSample != 64) refuse("IEEE float " + bits);
        return f;
    case SampleCoding::aLaw:
    case SampleCoding::muLaw:
        if (f.bitsPerSample != 8) refuse(waveFormatName(tag) + " " + bits);
        return f;
    case SampleCoding::imaAdpcm:
    case SampleCoding::msAdpcm: break;
    }

    if (f.bitsPerSample != 4) refuse(waveFormatName(tag) + " " + bits);
    const auto ch = static_cast<std::size_t>(f.channels);
    if (f.coding == SampleCoding::imaAdpcm) {
        // decodeWave() subtracts 4 header bytes a channel from the block size in unsigned
        // arithmetic, so a smaller block would wrap around. A stereo block needs at least 8 bytes;
        // one of exactly 8 holds just the header's samples.
        if (f.blockAlign < 4 * ch) detail::damaged("nieprawidłowy rozmiar bloku IMA ADPCM");
        return f;
    }

    // Microsoft ADPCM: the extension after the 18 bytes of the basic format
    // holds the samples a block, the number of coefficient pairs and the pairs.
    if (f.blockAlign < 7 * ch) detail::damaged("nieprawidłowy rozmiar bloku MS ADPCM");
    if (chunk.size() < 18) detail::damaged("brak tablicy współczynników MS ADPCM");
    // The declared extension size is cut to what the chunk holds, so a size that is too large is
    // no error in itself; the checks below decide whether the table is complete.
    const Bytes extension = chunk.subspan(18, std::min<std::size_t>(u16(chunk, 16), chunk.size() - 18));
    if (extension.size() < 4) detail::damaged("brak tablicy współczynników MS ADPCM");
    const std::size_t count = u16(extension, 2);
    if (count == 0) detail::damaged("pusta tablica współczynników MS ADPCM");
    // Each pair takes two 16-bit values, so 7 pairs need 28 bytes after the first 4, an extension
    // of at least 32. Bytes beyond the table are ignored.
    if (!fits(extension, 4, count * 4)) detail::damaged("niepełna tablica współczynników MS ADPCM");
    f.coefficients.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Signed values, the first of pair i at 4 + 4i and the second two bytes later: pair 2 is
        // read from 12 and 14.
        f.coefficients[i].first = detail::i16(extension, 4 + 4 * i);
        f.coefficients[i].second = detail::i16(extension, 6 + 4 * i);
    }
    return f;
}

}  // namespace platform::audio
