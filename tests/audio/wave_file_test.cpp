// Decoding of wave files: each encoding gives the expected samples, the odd
// but valid layouts are read, and damaged or hostile files are refused with
// platform::Error, never read out of bounds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/wave_file.h"
#include "platform/error.h"
#include "wave_bytes.h"

namespace {

using namespace wave_bytes;
using platform::audio::decodeWave;
using platform::audio::loadWave;
using platform::audio::Wave;
using platform::audio::WaveEncoding;

const std::filesystem::path kFixtures = WIRSK_AUDIO_FIXTURES;

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<float> scaled(std::initializer_list<int> values, float scale = 32768.0f) {
    std::vector<float> out;
    for (int v : values) out.push_back(static_cast<float>(v) / scale);
    return out;
}

TEST(WaveFile, Pcm16StereoKeepsChannelsInterleaved) {
    const Wave w = decodeWave(riff({chunk("fmt ", pcmFormat(2, 44100, 16)), chunk("data", samples16({1000, -1000, 32767, -32768}))}));
    EXPECT_EQ(w.encoding, WaveEncoding::Pcm16);
    EXPECT_EQ(w.sampleRate, 44100);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.frames(), 2u);
    EXPECT_EQ(w.samples, scaled({1000, -1000, 32767, -32768}));
}

TEST(WaveFile, Pcm8IsUnsignedAroundTheMiddle) {
    const Wave w = decodeWave(riff({chunk("fmt ", pcmFormat(1, 8000, 8)), chunk("data", Bytes{128, 255, 0, 192})}));
    EXPECT_EQ(w.encoding, WaveEncoding::Pcm8);
    EXPECT_EQ(w.samples, scaled({0, 127, -128, 64}, 128.0f));
    EXPECT_EQ(w.length(), std::chrono::microseconds(500));
}

// Hand-computed IMA ADPCM: the header sample comes first, then nibbles low
// before high, the step index moving after each one.
TEST(WaveFile, ImaAdpcmBlockLayout) {
    const Bytes block = {0, 0, 0, 0, 0x44, 0x0c, 0x00, 0x00};
    const Wave w = decodeWave(riff({chunk("fmt ", imaAdpcmFormat(1, 8000, 8)), chunk("data", block)}));
    EXPECT_EQ(w.encoding, WaveEncoding::ImaAdpcm);
    EXPECT_EQ(w.samples, scaled({0, 7, 17, 5, 6, 7, 8, 9, 10}));
}

// Hand-computed MS ADPCM with a coefficient pair of the file's own (not one
// of the usual seven): the two header samples come first, older first, then
// nibbles high before low.
TEST(WaveFile, MsAdpcmUsesTheCoefficientsOfTheFile) {
    Bytes block = {0};  // predictor 0
    put16(block, 16);   // delta
    put16(block, 100);  // newer sample
    put16(block, 50);   // older sample
    block.push_back(0x10);
    const Wave w = decodeWave(riff({chunk("fmt ", msAdpcmFormat(1, 8000, 8, {{128, 64}})), chunk("data", block)}));
    EXPECT_EQ(w.encoding, WaveEncoding::MsAdpcm);
    EXPECT_EQ(w.samples, scaled({50, 100, 78, 64}));
}

// Files whose layout is unusual but valid, and what they must decode to.
struct LayoutCase {
    const char* name;
    Bytes file;
    std::vector<float> samples;
};

std::vector<LayoutCase> layoutCases() {
    const Bytes fmt = chunk("fmt ", pcmFormat(1, 8000, 16));
    const Bytes data = chunk("data", samples16({1, 2, 3}));
    return {
        {"data before fmt", riff({data, fmt}), scaled({1, 2, 3})},
        {"unknown chunks of odd size are skipped with their padding",
         riff({chunk("LIST", Bytes{1, 2, 3}), fmt, chunk("fact", Bytes{9}), data}), scaled({1, 2, 3})},
        {"fmt with an extension", riff({chunk("fmt ", [] { Bytes b = pcmFormat(1, 8000, 16); put16(b, 0); return b; }()), data}),
         scaled({1, 2, 3})},
        {"the first of two data chunks", riff({fmt, data, chunk("data", samples16({9}))}), scaled({1, 2, 3})},
        {"truncated data chunk gives what is there", riff({fmt, chunk("data", samples16({1, 2, 3}), 1000)}), scaled({1, 2, 3})},
        {"data chunk claiming 4 GiB", riff({fmt, chunk("data", samples16({1, 2}), 0xffffffff)}), scaled({1, 2})},
        {"half a sample at the end is dropped", riff({fmt, chunk("data", Bytes{1, 0, 2, 0, 3})}), scaled({1, 2})},
        {"RIFF size beyond the file", riff({fmt, data}, 100000), scaled({1, 2, 3})},
        {"RIFF size of zero", riff({fmt, data}, 0), scaled({1, 2, 3})},
        {"RIFF size ends the chunks", riff({fmt, data, chunk("data", samples16({9}))}, 4 + 24 + 8 + 4), scaled({1, 2})},
        {"empty data chunk", riff({fmt, chunk("data", {})}), {}},
        {"a partial last IMA block keeps its complete groups",
         riff({chunk("fmt ", imaAdpcmFormat(1, 8000, 8)), chunk("data", Bytes{0, 0, 0, 0, 0x44, 0x0c, 0, 0, 0x10, 0, 0, 0, 0x12, 0x34})}),
         scaled({0, 7, 17, 5, 6, 7, 8, 9, 10, 16})},
    };
}

TEST(WaveFile, UnusualButValidLayouts) {
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        Wave w;
        ASSERT_NO_THROW(w = decodeWave(c.file));
        EXPECT_EQ(w.samples, c.samples);
    }
}

// Damaged and hostile files: each must be refused with a Polish message.
struct HostileCase {
    const char* name;
    Bytes file;
};

std::vector<HostileCase> hostileCases() {
    const Bytes data = chunk("data", samples16({1, 2, 3, 4}));
    auto fmtWith = [&](Bytes fmt) { return riff({chunk("fmt ", fmt), data}); };
    Bytes shortMsTable = msAdpcmFormat(1, 8000, 16, {{256, 0}, {512, -256}});
    shortMsTable.resize(shortMsTable.size() - 2);
    Bytes msNoTable = format(2, 1, 8000, 16, 4);
    put16(msNoTable, 0);
    Bytes msZeroCoefficients = format(2, 1, 8000, 16, 4);
    put16(msZeroCoefficients, 4);
    put16(msZeroCoefficients, 20);
    put16(msZeroCoefficients, 0);
    Bytes msBadPredictor = {7, 16, 0, 0, 0, 0, 0, 0x12};
    Bytes imaBadIndex = {0, 0, 89, 0, 0x12, 0x34, 0x56, 0x78};
    return {
        {"empty", {}},
        {"RIFF only", Bytes{'R', 'I', 'F', 'F'}},
        {"RIFF and size", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0}},
        {"not a wave", [] { Bytes b = riff({}); b[8] = 'A'; return b; }()},
        {"no chunks", riff({})},
        {"no fmt", riff({data})},
        {"no data", riff({chunk("fmt ", pcmFormat(1, 8000, 16))})},
        {"fmt of 14 bytes", fmtWith([] { Bytes b = pcmFormat(1, 8000, 16); b.resize(14); return b; }())},
        {"fmt truncated by the end of the file", [] { Bytes b = riff({chunk("fmt ", pcmFormat(1, 8000, 16))}); b.resize(b.size() - 4); return b; }()},
        {"zero channels", fmtWith(pcmFormat(0, 8000, 16))},
        {"nine channels", fmtWith(pcmFormat(9, 8000, 16))},
        {"ADPCM of three channels", fmtWith(format(0x11, 3, 8000, 256, 4))},
        {"sample rate 0", fmtWith(pcmFormat(1, 0, 16))},
        {"sample rate 4 GHz", fmtWith(pcmFormat(1, 0xffffffff, 16))},
        {"PCM of 12 bits", fmtWith(pcmFormat(1, 8000, 12))},
        {"PCM of 0 bits", fmtWith(pcmFormat(1, 8000, 0))},
        {"MPEG layer 3", fmtWith(format(0x55, 1, 8000, 1, 0))},
        {"extensible header without its extension", fmtWith(format(0xfffe, 1, 8000, 2, 16))},
        {"extensible header cut inside its sub-format", fmtWith([] { Bytes b = extensibleFormat(1, 8000, 16, 16, 0, 1); b.resize(30); return b; }())},
        {"extensible header with a foreign sub-format", fmtWith([] { Bytes b = extensibleFormat(1, 8000, 16, 16, 0, 1); b.back() = 0; return b; }())},
        {"extensible header with more valid bits than the container", fmtWith(extensibleFormat(1, 8000, 16, 20, 0, 1))},
        {"extensible header with MS ADPCM inside", fmtWith(extensibleFormat(1, 8000, 4, 4, 0, 2))},
        {"float of 16 bits", fmtWith(format(3, 1, 8000, 2, 16))},
        {"u-law of 16 bits", fmtWith(format(7, 1, 8000, 2, 16))},
        {"IMA ADPCM of 3 bits", fmtWith(format(0x11, 1, 8000, 256, 3))},
        {"IMA ADPCM block of 0 bytes", fmtWith(format(0x11, 1, 8000, 0, 4))},
        {"IMA ADPCM block smaller than its stereo header", fmtWith(format(0x11, 2, 8000, 7, 4))},
        {"IMA ADPCM step index out of range", riff({chunk("fmt ", imaAdpcmFormat(1, 8000, 8)), chunk("data", imaBadIndex)})},
        {"MS ADPCM block of 0 bytes", fmtWith(msAdpcmFormat(1, 8000, 0, {{256, 0}}))},
        {"MS ADPCM block smaller than its header", fmtWith(msAdpcmFormat(2, 8000, 13, {{256, 0}}))},
        {"MS ADPCM without an extension", fmtWith(format(2, 1, 8000, 16, 4))},
        {"MS ADPCM extension too short for the table", fmtWith(msNoTable)},
        {"MS ADPCM with no coefficients", fmtWith(msZeroCoefficients)},
        {"MS ADPCM table cut short", fmtWith(shortMsTable)},
        {"MS ADPCM predictor beyond the table", riff({chunk("fmt ", msAdpcmFormat(1, 8000, 8, {{256, 0}})), chunk("data", msBadPredictor)})},
    };
}

TEST(WaveFile, DamagedFilesAreRefused) {
    for (const HostileCase& c : hostileCases()) {
        SCOPED_TRACE(c.name);
        try {
            decodeWave(c.file);
            ADD_FAILURE() << "decoded without an error";
        } catch (const platform::Error& e) {
            EXPECT_GT(std::string(e.what()).size(), 10u);
        }
    }
}

// Every prefix and many random corruptions of valid files either decode or
// throw platform::Error; under the sanitizers this also shows that nothing is
// read out of bounds.
TEST(WaveFile, TruncatedAndCorruptedFilesNeverMisbehave) {
    std::vector<Bytes> originals;
    for (const LayoutCase& c : layoutCases()) originals.push_back(c.file);
    for (const char* name : {"stereo_adpcm_ima_wav.wav", "stereo_adpcm_ms.wav", "mono_adpcm_ms.wav", "mono_pcm_u8.wav"}) {
        Bytes b = readFile(kFixtures / name);
        ASSERT_GT(b.size(), 100u) << name;
        b.resize(std::min<std::size_t>(b.size(), 3000));  // a few blocks are enough
        originals.push_back(std::move(b));
    }
    std::mt19937 random(12345);
    auto attempt = [](const Bytes& file) {
        try {
            decodeWave(file);
        } catch (const platform::Error&) {
        }
    };
    for (const Bytes& original : originals) {
        for (std::size_t length = 0; length <= original.size(); length += 1 + length / 64)
            attempt(Bytes(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length)));
        for (int round = 0; round < 300; ++round) {
            Bytes damaged = original;
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) {
                // Mostly the headers, where sizes and counts live.
                const std::size_t span = std::min<std::size_t>(damaged.size(), random() % 2 ? 120 : damaged.size());
                damaged[random() % span] = static_cast<std::uint8_t>(random());
            }
            attempt(damaged);
        }
    }
}

// Encodings made by the ffmpeg command line decode close to the PCM they were
// made from, and as ffmpeg decodes them. ffmpeg computes an IMA ADPCM step by
// one multiplication where the IMA algorithm (and we) add shifted steps; the
// two differ by a few units a sample, which add up within a block.
struct EncodedCase {
    const char* name;
    WaveEncoding encoding;
    int channels;
    int rate;
    float worst;      // largest difference from the source, in full scale
    float rms;        // root mean square difference from the source
    int ffmpegUnits;  // largest difference from ffmpeg's decoding, in 16-bit units
};

void PrintTo(const EncodedCase& c, std::ostream* os) { *os << c.name; }

class EncodedWave : public testing::TestWithParam<EncodedCase> {};

TEST_P(EncodedWave, MatchesTheSourceAndFfmpeg) {
    const EncodedCase& c = GetParam();
    const std::string name = c.name;
    const Wave pcm = loadWave(kFixtures / (name.substr(0, name.find('_')) + "_pcm16.wav"));
    const Wave encoded = loadWave(kFixtures / (name + ".wav"));
    const Wave reference = loadWave(kFixtures / (name + "_decoded.wav"));

    EXPECT_EQ(encoded.encoding, c.encoding);
    EXPECT_EQ(encoded.channels, c.channels);
    EXPECT_EQ(encoded.sampleRate, c.rate);
    ASSERT_EQ(pcm.channels, c.channels);
    // An ADPCM encoder pads its last block, so the encoding may be longer.
    ASSERT_GE(encoded.frames(), pcm.frames());
    ASSERT_LT(encoded.frames(), pcm.frames() + 2100);

    float worst = 0;
    double squares = 0;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        const float d = std::abs(encoded.samples[i] - pcm.samples[i]);
        worst = std::max(worst, d);
        squares += static_cast<double>(d) * d;
    }
    EXPECT_LE(worst, c.worst);
    EXPECT_LE(std::sqrt(squares / static_cast<double>(pcm.samples.size())), c.rms);

    ASSERT_EQ(encoded.frames(), reference.frames());
    float fromFfmpeg = 0;
    for (std::size_t i = 0; i < reference.samples.size(); ++i)
        fromFfmpeg = std::max(fromFfmpeg, std::abs(encoded.samples[i] - reference.samples[i]));
    EXPECT_LE(fromFfmpeg * 32768.0f, static_cast<float>(c.ffmpegUnits));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EncodedWave,
                         testing::Values(EncodedCase{"mono_pcm_u8", WaveEncoding::Pcm8, 1, 22050, 1.0f / 128, 0.005f, 0},
                                         EncodedCase{"stereo_pcm_u8", WaveEncoding::Pcm8, 2, 11025, 1.0f / 128, 0.005f, 0},
                                         EncodedCase{"mono_adpcm_ima_wav", WaveEncoding::ImaAdpcm, 1, 22050, 0.08f, 0.02f, 64},
                                         EncodedCase{"stereo_adpcm_ima_wav", WaveEncoding::ImaAdpcm, 2, 11025, 0.08f, 0.02f, 64},
                                         EncodedCase{"mono_adpcm_ms", WaveEncoding::MsAdpcm, 1, 22050, 0.08f, 0.02f, 0},
                                         EncodedCase{"stereo_adpcm_ms", WaveEncoding::MsAdpcm, 2, 11025, 0.08f, 0.02f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaveFile, UnreadableFileIsAnError) {
    EXPECT_THROW(loadWave(kFixtures / "no such file.wav"), platform::Error);
    EXPECT_THROW(loadWave(kFixtures), platform::Error);  // a directory
}

}  // namespace

namespace {

// A cue plays at once: however long the sound a file claims, only the first
// ten minutes and 2^25 samples are decoded, and a file over 64 MiB is not read.
TEST(WaveFile, LengthAndSizeHaveLimits) {
    struct Case {
        const char* what;
        unsigned tag, channels;
        std::uint32_t rate;
        unsigned blockAlign, bits;
        std::size_t dataBytes, expectedSamples;
    };
    const Case cases[] = {
        {"8 kHz PCM, past ten minutes", 1, 1, 8000, 1, 8, 8000 * 600 + 5000, 8000 * 600},
        {"1 MHz stereo, past 2^25 samples", 1, 2, 1'000'000, 2, 8, (std::size_t{1} << 25) + 400, std::size_t{1} << 25},
        {"just under both", 1, 1, 8000, 1, 8, 8000 * 600 - 1, 8000 * 600 - 1},
        {"IMA ADPCM past ten minutes", 0x11, 1, 8000, 256, 4, 256 * 10000, 8000 * 600},
    };
    for (const Case& c : cases) {
        Bytes fmt = format(c.tag, c.channels, c.rate, c.blockAlign, c.bits);
        if (c.tag == 0x11) {
            put16(fmt, 2);
            put16(fmt, static_cast<unsigned>((c.blockAlign - 4) * 2 + 1));
        }
        const Wave wave = decodeWave(riff({chunk("fmt ", fmt), chunk("data", Bytes(c.dataBytes, c.tag == 1 ? 0x80 : 0))}));
        EXPECT_EQ(wave.samples.size(), c.expectedSamples) << c.what;
    }

    const auto big = std::filesystem::temp_directory_path() / ("wave_file_test_big_" + std::to_string(::getpid()) + ".wav");
    {
        std::ofstream out(big, std::ios::binary);
        const Bytes head = riff({chunk("fmt ", format(1, 1, 8000, 1, 8)), chunk("data", Bytes(16, 0x80))});
        out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    }
    std::filesystem::resize_file(big, (64u << 20) + 1);  // sparse: nothing is written
    try {
        loadWave(big);
        ADD_FAILURE() << "a wave over 64 MiB was read";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Nie można odtworzyć pliku „" + big.string() + "”. Plik dźwiękowy jest za duży.");
    }
    std::filesystem::resize_file(big, 64u << 20);
    EXPECT_NO_THROW(loadWave(big));
    std::filesystem::remove(big);
}

}  // namespace

namespace {

// Wave forms written by sox decode as sox decodes them, sample for sample: the
// integer forms exactly, the float forms within what sox's 32-bit samples
// keep of them. A sound of more than two channels is compared with sox's mix
// of it down to stereo.
struct SoxForm {
    const char* name;
    WaveEncoding encoding;
    int channels;  // of the decoded sound
    int rate;
    float tolerance;
};

void PrintTo(const SoxForm& f, std::ostream* os) { *os << f.name; }

class SoxWave : public testing::TestWithParam<SoxForm> {};

TEST_P(SoxWave, DecodesAsSoxDoes) {
    const SoxForm& f = GetParam();
    const Wave wave = loadWave(kFixtures / ("sox_" + std::string(f.name) + ".wav"));
    const Bytes raw = readFile(kFixtures / ("sox_" + std::string(f.name) + ".f64"));
    std::vector<double> reference(raw.size() / sizeof(double));
    std::memcpy(reference.data(), raw.data(), reference.size() * sizeof(double));

    EXPECT_EQ(wave.encoding, f.encoding);
    EXPECT_EQ(wave.channels, f.channels);
    EXPECT_EQ(wave.sampleRate, f.rate);
    ASSERT_EQ(wave.samples.size(), reference.size());
    ASSERT_GT(wave.samples.size(), 100u);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < reference.size(); ++i)
        if (!(std::abs(wave.samples[i] - static_cast<float>(reference[i])) <= f.tolerance) && wrong++ < 5)
            ADD_FAILURE() << "sample " << i << ": " << wave.samples[i] << ", sox " << reference[i];
    EXPECT_EQ(wrong, 0u);
}

constexpr float kFloatKept = 1.2e-7f;  // a float sample rounded to sox's 32 bits and back
constexpr float kMixed = 1e-6f;        // sums of products in float, against sox's in double

INSTANTIATE_TEST_SUITE_P(
    Forms, SoxWave,
    testing::Values(SoxForm{"pcm8_mono", WaveEncoding::Pcm8, 1, 11025, 0},
                    SoxForm{"pcm16_stereo", WaveEncoding::Pcm16, 2, 44100, 0},
                    SoxForm{"pcm24_mono_extensible", WaveEncoding::Pcm24, 1, 48000, 0},
                    SoxForm{"pcm24_stereo_classic", WaveEncoding::Pcm24, 2, 22050, 0},
                    SoxForm{"pcm32_stereo_extensible", WaveEncoding::Pcm32, 2, 96000, 0},
                    SoxForm{"float32_mono", WaveEncoding::Float32, 1, 22050, kFloatKept},
                    SoxForm{"float64_stereo", WaveEncoding::Float64, 2, 8000, kFloatKept},
                    SoxForm{"mulaw_mono", WaveEncoding::MuLaw, 1, 8000, 0},
                    SoxForm{"alaw_stereo", WaveEncoding::ALaw, 2, 8000, 0},
                    SoxForm{"pcm16_1khz", WaveEncoding::Pcm16, 1, 1000, 0},
                    SoxForm{"pcm16_192khz", WaveEncoding::Pcm16, 1, 192000, 0},
                    SoxForm{"pcm16_3ch_no_mask", WaveEncoding::Pcm16, 2, 22050, kMixed},
                    SoxForm{"float32_quad_classic", WaveEncoding::Float32, 2, 22050, kMixed},
                    SoxForm{"pcm24_5ch_no_mask", WaveEncoding::Pcm24, 2, 22050, kMixed},
                    SoxForm{"pcm16_5_1", WaveEncoding::Pcm16, 2, 44100, kMixed},
                    SoxForm{"mulaw_7_1", WaveEncoding::MuLaw, 2, 16000, kMixed}),
    [](const auto& info) { return std::string(info.param.name); });

// What sox does not write: the float and narrow-sample sub-formats of the
// extensible header, a speaker mask of the file's own, and float samples
// past full scale.
TEST(WaveFile, ExtensibleSubFormatsAndFloatClipping) {
    auto floats = [](std::initializer_list<float> values) {
        Bytes b;
        for (float v : values) put32(b, std::bit_cast<std::uint32_t>(v));
        return b;
    };
    // 20 valid bits in 24: the container is read whole.
    const Bytes twentyBits = {0x00, 0x10, 0x80, 0xF0, 0xFF, 0x7F};
    // Front left, front right and back centre (to both sides at half the
    // gain): each side scaled to a total of one, 2/3 and 1/3.
    Bytes threeSpeakers;
    for (int v : {16384, -16384, 8192}) put16(threeSpeakers, static_cast<unsigned>(v) & 0xffff);
    const struct {
        const char* what;
        Bytes file;
        WaveEncoding encoding;
        int channels;
        std::vector<float> samples;
    } cases[] = {
        {"float sub-format", riff({chunk("fmt ", extensibleFormat(1, 8000, 32, 32, 4, 3)), chunk("data", floats({0.25f, -0.5f}))}),
         WaveEncoding::Float32, 1, {0.25f, -0.5f}},
        {"float past full scale and no number", riff({chunk("fmt ", format(3, 1, 8000, 4, 32)), chunk("data", floats({2.0f, -1e30f, NAN, INFINITY}))}),
         WaveEncoding::Float32, 1, {1.0f, -1.0f, 0.0f, 1.0f}},
        {"20 valid bits in 24", riff({chunk("fmt ", extensibleFormat(2, 8000, 24, 20, 3, 1)), chunk("data", twentyBits)}),
         WaveEncoding::Pcm24, 2, {-0x7FF000 / 8388608.0f, 0x7FFFF0 / 8388608.0f}},
        {"a-law sub-format", riff({chunk("fmt ", extensibleFormat(1, 8000, 8, 8, 4, 6)), chunk("data", Bytes{0xD5, 0x2A})}),
         WaveEncoding::ALaw, 1, {8 / 32768.0f, -32256 / 32768.0f}},
        {"a speaker mask of the file's own", riff({chunk("fmt ", extensibleFormat(3, 8000, 16, 16, 0x103, 1)), chunk("data", threeSpeakers)}),
         WaveEncoding::Pcm16, 2, {0.5f * 2 / 3 + 0.25f / 3, -0.5f * 2 / 3 + 0.25f / 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Wave w;
        ASSERT_NO_THROW(w = decodeWave(c.file));
        EXPECT_EQ(w.encoding, c.encoding);
        EXPECT_EQ(w.channels, c.channels);
        ASSERT_EQ(w.samples.size(), c.samples.size());
        for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(w.samples[i], c.samples[i], 1e-6f) << "sample " << i;
    }
}

// A form still refused says which it is in words, not by its number.
TEST(WaveFile, ARefusedFormIsNamedInWords) {
    const struct {
        const char* what;
        Bytes file;
        std::string message;
    } cases[] = {
        {"GSM 6.10 written by sox", readFile(kFixtures / "sox_gsm.wav"), "Nieobsługiwany format dźwięku: GSM 6.10."},
        {"MP3", riff({chunk("fmt ", format(0x55, 1, 8000, 1, 0)), chunk("data", Bytes(8, 0))}),
         "Nieobsługiwany format dźwięku: MPEG Layer 3 (MP3)."},
        {"MP3 inside the extensible header", riff({chunk("fmt ", extensibleFormat(1, 8000, 16, 16, 0, 0x55)), chunk("data", Bytes(8, 0))}),
         "Nieobsługiwany format dźwięku: MPEG Layer 3 (MP3)."},
        {"PCM of 12 bits", riff({chunk("fmt ", pcmFormat(1, 8000, 12)), chunk("data", Bytes(8, 0))}),
         "Nieobsługiwany format dźwięku: PCM 12 bitów."},
        {"a tag nobody knows", riff({chunk("fmt ", format(0x4321, 1, 8000, 1, 8)), chunk("data", Bytes(8, 0))}),
         "Nieobsługiwany format dźwięku: nieznany format nr 0x4321."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            decodeWave(c.file);
            ADD_FAILURE() << "decoded";
        } catch (const platform::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
