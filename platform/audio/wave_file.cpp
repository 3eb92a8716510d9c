#include "platform/audio/wave_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/adpcm.h"
#include "platform/audio/byte_reader.h"
#include "platform/error.h"

namespace platform::audio {
namespace {

using detail::fits;
using detail::u16;
using detail::u32;

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatMsAdpcm = 0x0002;
constexpr std::uint16_t kFormatImaAdpcm = 0x0011;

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

[[noreturn]] void damaged(std::string_view what) {
    throw Error("Plik dźwiękowy jest uszkodzony: " + std::string(what) + ".");
}

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value & 0xffffu);
    return text;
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

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    std::size_t blockAlign = 0;
    int bitsPerSample = 0;
    std::vector<MsAdpcmCoefficients> coefficients;  // Microsoft ADPCM only
};

Format parseFormat(Bytes chunk) {
    if (chunk.size() < 16) damaged("opis formatu jest za krótki");
    Format f;
    f.tag = u16(chunk, 0);
    f.channels = u16(chunk, 2);
    const std::uint32_t rate = u32(chunk, 4);
    f.blockAlign = u16(chunk, 12);
    f.bitsPerSample = u16(chunk, 14);

    if (f.tag != kFormatPcm && f.tag != kFormatMsAdpcm && f.tag != kFormatImaAdpcm)
        throw Error("Nieobsługiwany format dźwięku " + hex4(f.tag) + ".");
    if (f.channels < 1 || f.channels > 2)
        throw Error("Nieobsługiwana liczba kanałów dźwięku: " + std::to_string(f.channels) + ".");
    if (rate == 0 || rate > 1'000'000) damaged("nieprawidłowa częstotliwość próbkowania");
    f.sampleRate = static_cast<int>(rate);

    if (f.tag == kFormatPcm) {
        if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
            throw Error("Nieobsługiwana rozdzielczość dźwięku PCM: " + std::to_string(f.bitsPerSample) + " bitów.");
        return f;
    }
    if (f.bitsPerSample != 4)
        throw Error("Nieobsługiwana rozdzielczość dźwięku ADPCM: " + std::to_string(f.bitsPerSample) + " bitów.");
    const auto ch = static_cast<std::size_t>(f.channels);
    if (f.tag == kFormatImaAdpcm) {
        if (f.blockAlign < 4 * ch) damaged("nieprawidłowy rozmiar bloku IMA ADPCM");
        return f;
    }

    // Microsoft ADPCM: the extension after the 18 bytes of the basic format
    // holds the samples a block, the number of coefficient pairs and the pairs.
    if (f.blockAlign < 7 * ch) damaged("nieprawidłowy rozmiar bloku MS ADPCM");
    if (chunk.size() < 18) damaged("brak tablicy współczynników MS ADPCM");
    const Bytes extension = chunk.subspan(18, std::min<std::size_t>(u16(chunk, 16), chunk.size() - 18));
    if (extension.size() < 4) damaged("brak tablicy współczynników MS ADPCM");
    const std::size_t count = u16(extension, 2);
    if (count == 0) damaged("pusta tablica współczynników MS ADPCM");
    if (!fits(extension, 4, count * 4)) damaged("niepełna tablica współczynników MS ADPCM");
    f.coefficients.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        f.coefficients[i].first = detail::i16(extension, 4 + 4 * i);
        f.coefficients[i].second = detail::i16(extension, 6 + 4 * i);
    }
    return f;
}

void decodePcm(Bytes data, const Format& f, std::vector<float>& out) {
    const auto ch = static_cast<std::size_t>(f.channels);
    if (f.bitsPerSample == 8) {
        const std::size_t count = data.size() / ch * ch;
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) out[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
    } else {
        const std::size_t count = data.size() / (2 * ch) * ch;
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(detail::i16(data, 2 * i)) / 32768.0f;
    }
}

}  // namespace

Duration Wave::length() const {
    if (sampleRate <= 0) return Duration{0};
    return Duration{static_cast<Duration::rep>(frames() * 1'000'000 / static_cast<std::size_t>(sampleRate))};
}

Wave decodeWave(std::span<const std::uint8_t> bytes) {
    const Chunks chunks = findChunks(bytes);
    if (!chunks.format) damaged("brak opisu formatu (fmt)");
    if (!chunks.data) damaged("brak danych dźwięku (data)");
    const Format f = parseFormat(*chunks.format);

    Wave wave;
    wave.sampleRate = f.sampleRate;
    wave.channels = f.channels;
    // Only as much of the data is decoded as the limits let play.
    const auto ch = static_cast<std::size_t>(f.channels);
    const std::size_t maxFrames = static_cast<std::size_t>(
        std::min<std::uint64_t>(kMaxSamples / ch, kMaxSeconds * static_cast<std::uint64_t>(f.sampleRate)));
    std::size_t maxBytes = 0;
    if (f.tag == kFormatPcm) {
        maxBytes = maxFrames * ch * static_cast<std::size_t>(f.bitsPerSample / 8);
    } else {
        // ADPCM in whole blocks: the header's samples, then two a byte.
        const std::size_t header = (f.tag == kFormatImaAdpcm ? 4 : 7) * ch;
        const std::size_t framesPerBlock = (f.blockAlign - header) * 2 / ch + (f.tag == kFormatImaAdpcm ? 1 : 2);
        maxBytes = (maxFrames + framesPerBlock - 1) / framesPerBlock * f.blockAlign;
    }
    const Bytes data = chunks.data->first(std::min(chunks.data->size(), maxBytes));
    switch (f.tag) {
    case kFormatPcm:
        wave.encoding = f.bitsPerSample == 8 ? WaveEncoding::Pcm8 : WaveEncoding::Pcm16;
        decodePcm(data, f, wave.samples);
        break;
    case kFormatImaAdpcm:
        wave.encoding = WaveEncoding::ImaAdpcm;
        decodeImaAdpcm(data, f.channels, f.blockAlign, wave.samples);
        break;
    case kFormatMsAdpcm:
        wave.encoding = WaveEncoding::MsAdpcm;
        decodeMsAdpcm(data, f.channels, f.blockAlign, f.coefficients, wave.samples);
        break;
    }
    if (wave.samples.size() > maxFrames * ch) wave.samples.resize(maxFrames * ch);
    return wave;
}

Wave loadWave(const std::filesystem::path& file) {
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(file, error);
    const std::uintmax_t size = regular ? std::filesystem::file_size(file, error) : 0;
    if (regular && !error && size > kMaxWaveFileBytes)
        throw Error("Nie można odtworzyć pliku „" + file.string() + "”. Plik dźwiękowy jest za duży.");
    std::vector<std::uint8_t> bytes;
    std::ifstream in;
    if (regular && !error) {
        bytes.resize(static_cast<std::size_t>(size));
        in.open(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    if (!regular || error || !in || in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw Error("Nie można odczytać pliku dźwiękowego „" + file.string() + "”.");
    try {
        return decodeWave(bytes);
    } catch (const Error& e) {
        throw Error("Nie można odtworzyć pliku „" + file.string() + "”. " + e.what());
    }
}

}  // namespace platform::audio
