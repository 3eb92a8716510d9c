/*
 * Finds known sounds in a recording that the program is still writing. referenceSound renders a
 * wave file with the program's own voice and puts it on the scale that read() gives captured
 * samples, so the two can be compared directly. The searches in find and correlationAt, and the
 * measurement in peak, get their samples through read(), which opens the file anew on each call
 * and so sees what has been written up to then. A missing, short or silent capture gives an empty
 * or zero result instead of an error, which lets callers poll.
 */
#include "tests/e2e/audio_capture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/audio/mixer.h"
#include "platform/audio/sample_voice.h"
#include "platform/audio/wave_file.h"

namespace e2e {

// The voice renders interleaved stereo, two floats to a frame, and the left one of each pair is
// kept. The factors differ on purpose: 1.0 becomes the sample 32767, and read() would return that
// as 32767/32768.
ReferenceSound referenceSound(const std::filesystem::path& waveFile) {
    auto wave = std::make_shared<const platform::audio::Wave>(platform::audio::loadWave(waveFile));
    platform::audio::SampleVoice voice(wave);
    std::vector<float> stereo(static_cast<std::size_t>(voice.length()) * 2);
    const std::size_t made = voice.render(stereo);
    ReferenceSound out{waveFile.filename().string(), {}};
    out.samples.resize(made);
    for (std::size_t i = 0; i < made; ++i) {
        // As the mixer hands it on: clipped and rounded to 16 bits.
        const float s = std::clamp(stereo[2 * i], -1.0f, 1.0f);
        out.samples[i] = static_cast<float>(std::lround(s * 32767.0f)) / 32768.0f;
    }
    return out;
}

// Dividing by both energies takes loudness out: a copy at half volume still gives 1, an inverted
// one -1. The energy check keeps silence from dividing by zero.
double correlation(const float* a, const float* b, std::size_t n) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    if (aa <= 1e-12 || bb <= 1e-12) return 0.0;
    return ab / std::sqrt(aa * bb);
}

// A frame is two 16-bit samples, 4 bytes, so a frame written by half is not counted. A file that
// does not exist yet counts as 0 frames.
std::uint64_t AudioCapture::frames() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file_, ec);
    return ec ? 0 : size / 4;
}

std::vector<float> AudioCapture::read(std::uint64_t from, std::uint64_t count) const {
    std::vector<float> out;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file_.c_str(), "rb"), &std::fclose);
    if (!f || count == 0) return out;
    if (fseeko(f.get(), static_cast<off_t>(from * 4), SEEK_SET) != 0) return out;
    // One call returns at most 2^26 frames, about 23 minutes at 48000 Hz, whatever count asks for.
    std::vector<std::int16_t> raw(static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 26)) * 2);
    // Items of 4 bytes make fread count whole frames. A start past the end of the file reads none
    // and gives an empty result.
    const std::size_t got = std::fread(raw.data(), 4, raw.size() / 2, f.get());
    out.resize(got);
    for (std::size_t i = 0; i < got; ++i) out[i] = static_cast<float>(raw[2 * i]) / 32768.0f;
    return out;
}

std::optional<SoundMatch> AudioCapture::find(const ReferenceSound& sound, std::uint64_t from, double minimum,
                                             std::size_t window) const {
    const std::size_t w = std::min(window, sound.samples.size());
    const std::uint64_t total = frames();
    if (w == 0 || total < from + w) return std::nullopt;
    const std::vector<float> cap = read(from, total - from);
    if (cap.size() < w) return std::nullopt;
    // The window begins where the sound does, after any silence it starts with.
    std::size_t lead = 0;
    while (lead + w < sound.samples.size() && std::abs(sound.samples[lead]) < 0.01f) ++lead;
    const float* ref = sound.samples.data() + lead;
    const std::size_t last = cap.size() - w;

    // Energy of every window of the capture, from running sums.
    std::vector<double> energy(cap.size() + 1, 0.0);
    // With these sums the energy of the window at o is energy[o + w] - energy[o], without adding
    // up w squares for each offset.
    for (std::size_t i = 0; i < cap.size(); ++i) energy[i + 1] = energy[i] + static_cast<double>(cap[i]) * cap[i];
    double refEnergy = 0;
    for (std::size_t i = 0; i < w; ++i) refEnergy += static_cast<double>(ref[i]) * ref[i];
    if (refEnergy <= 1e-12) return std::nullopt;

    auto ncc = [&](std::size_t o, std::size_t step) {
        const double e = energy[o + w] - energy[o];
        if (e <= 1e-9) return 0.0;
        double ab = 0;
        for (std::size_t i = 0; i < w; i += step) ab += static_cast<double>(ref[i]) * cap[o + i];
        // With step 4 a quarter of the products is summed, so the sum is multiplied by 4 to
        // estimate the full one; the energies are always the full ones.
        return ab * static_cast<double>(step) / std::sqrt(refEnergy * e);
    };
    // Coarse pass on every fourth offset and sample, then the neighbourhood of
    // each promising offset at full resolution; the earliest good one wins.
    constexpr std::size_t kStep = 4;
    for (std::size_t o = 0; o <= last; o += kStep) {
        // The estimate may fall short of the true value, so it has to reach 70% of the minimum:
        // for 0.9, 0.63 earns a closer look.
        if (ncc(o, kStep) < minimum * 0.7) continue;
        SoundMatch best;
        // Looks 8 frames either way, within the capture: offset 100 is refined over 92 to 108,
        // offset 4 over 0 to 12.
        for (std::size_t p = o >= 2 * kStep ? o - 2 * kStep : 0; p <= std::min(last, o + 2 * kStep); ++p) {
            const double c = ncc(p, 1);
            if (c > best.correlation) best = {from + p, c};
        }
        if (best.correlation >= minimum) {
            // The match is that of the window after the lead; taking the lead off gives the start
            // of the whole sound, which may lie before from.
            best.frame = best.frame >= lead ? best.frame - lead : 0;
            return best;
        }
    }
    return std::nullopt;
}

double AudioCapture::correlationAt(const ReferenceSound& sound, std::uint64_t frame, std::size_t part,
                                   std::size_t length, int slack) const {
    if (part >= sound.samples.size()) return 0.0;
    length = std::min(length, sound.samples.size() - part);
    const std::uint64_t at = frame + part;
    // Near the start of the capture the range cannot reach back the full slack and begins at 0.
    // Otherwise a slack of 64 tries 129 alignments.
    const std::uint64_t start = at >= static_cast<std::uint64_t>(slack) ? at - static_cast<std::uint64_t>(slack) : 0;
    const std::vector<float> cap = read(start, length + 2 * static_cast<std::size_t>(slack));
    // Starting from 0 means that negative correlations, and a capture too short for one alignment,
    // both give 0.
    double best = 0.0;
    for (std::size_t o = 0; o + length <= cap.size(); ++o)
        best = std::max(best, correlation(sound.samples.data() + part, cap.data() + o, length));
    return best;
}

float AudioCapture::peak(std::uint64_t from, std::uint64_t to) const {
    if (to <= from) return 0.0f;
    float p = 0.0f;
    for (const float s : read(from, to - from)) p = std::max(p, std::abs(s));
    return p;
}

}  // namespace e2e
