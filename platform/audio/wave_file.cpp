#include "platform/audio/wave_file.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/adpcm.h"
#include "platform/audio/byte_reader.h"
#include "platform/audio/channel_mix.h"
#include "platform/audio/g711.h"
#include "platform/audio/wave_format.h"
#include "platform/error.h"
#include "platform/files/host_file.h"

namespace platform::audio {
namespace {

using detail::fits;
using detail::u32;

using Bytes = std::span<const std::uint8_t>;

// A sound is decoded up to this length, and up to this many samples (128 MB
// of them) whatever its rate: what lies beyond is not played. A file larger
// than kMaxWaveFileBytes is not read at all.
constexpr std::uint64_t kMaxSeconds = 600;
constexpr std::size_t kMaxSamples = std::size_t{1} << 25;
constexpr std::uintmax_t kMaxWaveFileBytes = 64u << 20;

bool hasTag(Bytes bytes, std::size_t offset, std::string_view tag) {
    if (!fits(bytes, offset, tag.size())) return false;
    return std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// The "fmt " and "data" chunks of the file, wherever they lie.
struct Chunks {
    std::optional<Bytes> format;
    std::optional<Bytes> data;
};

Chunks findChunks(Bytes file) {
    if (!hasTag(file, 0, "RIFF") || !hasTag(file, 8, "WAVE")) throw Error("Plik nie jest plikiem dźwiękowym WAVE.");
    // The RIFF size bounds the chunks, unless it claims more than the file
    // holds or less than its own form type, as files written by interrupted
    // or streaming programs do.
    const std::size_t riffSize = u32(file, 4);
    const Bytes body = riffSize < 4 ? file : file.first(std::min(std::size_t{8} + riffSize, file.size()));

    Chunks chunks;
    std::size_t pos = 12;
    while (fits(body, pos, 8)) {
        const bool isFormat = hasTag(body, pos, "fmt ");
        const bool isData = hasTag(body, pos, "data");
        const std::size_t size = u32(body, pos + 4);
        pos += 8;
        const std::size_t available = body.size() - pos;
        const Bytes content = body.subspan(pos, std::min(size, available));
        if (isFormat && !chunks.format) chunks.format = content;
        if (isData && !chunks.data) chunks.data = content;
        if (size >= available) break;
        pos += size + (size & 1);  // chunks of odd size are padded to an even one
    }
    return chunks;
}

// One stored sample as a value of -1..1.
using SampleReader = float (*)(const std::uint8_t* at);

constexpr float k2Pow15 = 32768.0f;
constexpr float k2Pow31 = 2147483648.0f;

// A float sample past full scale is clipped there; one that is no number is silence.
float clipped(double v) { return v >= -1.0 && v <= 1.0 ? static_cast<float>(v) : (v > 1.0 ? 1.0f : (v < -1.0 ? -1.0f : 0.0f)); }

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16
           | static_cast<std::uint32_t>(p[3]) << 24;
}

float pcm8(const std::uint8_t* p) { return (static_cast<float>(p[0]) - 128.0f) / 128.0f; }
float pcm16(const std::uint8_t* p) { return static_cast<float>(static_cast<std::int16_t>(p[0] | p[1] << 8)) / k2Pow15; }
float pcm24(const std::uint8_t* p) {
    // Placed in the top three bytes of 32 bits, so that the sign comes along.
    const std::uint32_t bits = static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]) << 16
                               | static_cast<std::uint32_t>(p[2]) << 24;
    return static_cast<float>(static_cast<std::int32_t>(bits)) / k2Pow31;
}
float pcm32(const std::uint8_t* p) { return static_cast<float>(static_cast<std::int32_t>(le32(p))) / k2Pow31; }
// The bits of `bits` read as the floating-point type of their size (the
// browser build's standard library has no std::bit_cast).
template <class Float, class Bits>
Float asFloat(Bits bits) {
    static_assert(sizeof(Float) == sizeof(Bits));
    Float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
float float32(const std::uint8_t* p) { return clipped(static_cast<double>(asFloat<float>(le32(p)))); }
float float64(const std::uint8_t* p) {
    return clipped(asFloat<double>(static_cast<std::uint64_t>(le32(p)) | static_cast<std::uint64_t>(le32(p + 4)) << 32));
}
float muLaw(const std::uint8_t* p) { return static_cast<float>(muLawToLinear(p[0])) / k2Pow15; }
float aLaw(const std::uint8_t* p) { return static_cast<float>(aLawToLinear(p[0])) / k2Pow15; }

struct LinearCoding {
    SampleReader read;
    WaveEncoding encoding;
};

LinearCoding linearCoding(const WaveFormat& f) {
    switch (f.coding) {
    case SampleCoding::pcm:
        switch (f.bitsPerSample) {
        case 8: return {pcm8, WaveEncoding::Pcm8};
        case 16: return {pcm16, WaveEncoding::Pcm16};
        case 24: return {pcm24, WaveEncoding::Pcm24};
        default: return {pcm32, WaveEncoding::Pcm32};
        }
    case SampleCoding::ieeeFloat:
        return f.bitsPerSample == 32 ? LinearCoding{float32, WaveEncoding::Float32} : LinearCoding{float64, WaveEncoding::Float64};
    case SampleCoding::muLaw: return {muLaw, WaveEncoding::MuLaw};
    default: return {aLaw, WaveEncoding::ALaw};
    }
}

// Decodes whole frames of `data`; a sound of more than two channels is mixed
// down to stereo on the way, so that it never takes more memory than a
// stereo one.
void decodeLinear(Bytes data, const WaveFormat& f, SampleReader read, std::vector<float>& out) {
    const auto channels = static_cast<std::size_t>(f.channels);
    const std::size_t sampleBytes = f.sampleBytes();
    const std::size_t frameBytes = sampleBytes * channels;
    const std::size_t frames = data.size() / frameBytes;
    if (channels <= 2) {
        out.resize(frames * channels);
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = read(data.data() + i * sampleBytes);
        return;
    }
    const StereoGains gains = stereoGains(f.channels, f.speakerMask);
    out.resize(frames * 2);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const std::uint8_t* at = data.data() + frame * frameBytes;
        float left = 0.0f, right = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) {
            const float v = read(at + c * sampleBytes);
            left += gains[c][0] * v;
            right += gains[c][1] * v;
        }
        out[2 * frame] = std::clamp(left, -1.0f, 1.0f);
        out[2 * frame + 1] = std::clamp(right, -1.0f, 1.0f);
    }
}

}  // namespace

Duration Wave::length() const {
    if (sampleRate <= 0) return Duration{0};
    return Duration{static_cast<Duration::rep>(frames() * 1'000'000 / static_cast<std::size_t>(sampleRate))};
}

Wave decodeWave(std::span<const std::uint8_t> bytes) {
    const Chunks chunks = findChunks(bytes);
    if (!chunks.format) detail::damaged("brak opisu formatu (fmt)");
    if (!chunks.data) detail::damaged("brak danych dźwięku (data)");
    const WaveFormat f = parseWaveFormat(*chunks.format);
    const bool adpcm = f.coding == SampleCoding::imaAdpcm || f.coding == SampleCoding::msAdpcm;

    Wave wave;
    wave.sampleRate = f.sampleRate;
    wave.channels = std::min(f.channels, 2);
    // Only as much of the data is decoded as the limits let play.
    const auto ch = static_cast<std::size_t>(f.channels);
    const auto played = static_cast<std::size_t>(wave.channels);
    const std::size_t maxFrames = static_cast<std::size_t>(
        std::min<std::uint64_t>(kMaxSamples / played, kMaxSeconds * static_cast<std::uint64_t>(f.sampleRate)));
    std::size_t maxBytes = 0;
    if (!adpcm) {
        maxBytes = maxFrames * ch * f.sampleBytes();
    } else {
        // ADPCM in whole blocks: the header's samples, then two a byte.
        const bool ima = f.coding == SampleCoding::imaAdpcm;
        const std::size_t header = (ima ? 4 : 7) * ch;
        const std::size_t framesPerBlock = (f.blockAlign - header) * 2 / ch + (ima ? 1 : 2);
        maxBytes = (maxFrames + framesPerBlock - 1) / framesPerBlock * f.blockAlign;
    }
    const Bytes data = chunks.data->first(std::min(chunks.data->size(), maxBytes));
    if (f.coding == SampleCoding::imaAdpcm) {
        wave.encoding = WaveEncoding::ImaAdpcm;
        decodeImaAdpcm(data, f.channels, f.blockAlign, wave.samples);
    } else if (f.coding == SampleCoding::msAdpcm) {
        wave.encoding = WaveEncoding::MsAdpcm;
        decodeMsAdpcm(data, f.channels, f.blockAlign, f.coefficients, wave.samples);
    } else {
        const LinearCoding coding = linearCoding(f);
        wave.encoding = coding.encoding;
        decodeLinear(data, f, coding.read, wave.samples);
    }
    if (wave.samples.size() > maxFrames * played) wave.samples.resize(maxFrames * played);
    return wave;
}

Wave loadWave(const std::filesystem::path& file) {
    // Only a regular file this user may read is opened, and that never blocks.
    std::vector<unsigned char> bytes;
    try {
        files::ReadOnlyFile opened(file);
        if (opened.size() > kMaxWaveFileBytes)
            throw Error("Nie można odtworzyć pliku „" + file.string() + "”. Plik dźwiękowy jest za duży.");
        bytes = opened.readAll();
    } catch (const Error& e) {
        if (e.reason().empty()) throw;
        throw Error("Nie można odtworzyć pliku „" + file.string() + "”: " + e.reason(), e.reason());
    }
    try {
        return decodeWave(bytes);
    } catch (const Error& e) {
        throw Error("Nie można odtworzyć pliku „" + file.string() + "”. " + e.what());
    }
}

}  // namespace platform::audio
