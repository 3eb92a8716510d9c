/*
 * Turns a planned recording into its sound track and its caption text. mixNarration adds the
 * sentences' waves into one mono float buffer at their start times, writeWave stores such a buffer
 * as 16-bit PCM, and subRip writes the cues as numbered blocks. The functions share no state, so
 * the caller must pass writeWave the rate the buffer was mixed at, or pitch and length change.
 */
#include "tools/demo-media/recorder/narration.h"

#include "tools/demo-media/recorder/caption_place.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace recorder {

std::vector<float> mixNarration(const std::vector<platform::audio::Wave>& speech, const std::vector<double>& placements,
                                double length, int rate) {
    std::vector<float> out(static_cast<std::size_t>(std::llround(length * rate)), 0.0f);
    for (std::size_t i = 0; i < speech.size() && i < placements.size(); ++i) {
        const auto& w = speech[i];
        if (w.sampleRate != rate) throw std::runtime_error("the sentences' recordings differ in their rates");
        const auto start = static_cast<std::size_t>(std::llround(placements[i] * rate));
        // Samples that would fall past the end of the buffer are dropped. Recordings that overlap
        // are summed here without a limit; writeWave does the clamping.
        for (std::size_t f = 0; f < w.frames() && start + f < out.size(); ++f) {
            float v = 0;
            for (int c = 0; c < w.channels; ++c) v += w.samples[f * static_cast<std::size_t>(w.channels) + c];
            // Channels are averaged, not summed: a stereo frame of 0.4 and 0.2 adds 0.3.
            out[start + f] += v / static_cast<float>(std::max(1, w.channels));
        }
    }
    return out;
}

namespace {
void put16(std::ofstream& o, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    o.write(b, 2);
}
void put32(std::ofstream& o, std::uint32_t v) {
    put16(o, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(o, static_cast<std::uint16_t>(v >> 16));
}

std::string timestamp(double seconds) {
    // Rounding to whole milliseconds before splitting lets the carry run through: 59.9996 s
    // becomes 60000 ms and prints as 00:01:00,000.
    const long long ms = std::llround(std::max(0.0, seconds) * 1000.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld,%03lld", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                  ms % 1000);
    return buf;
}

}  // namespace

void writeWave(const std::filesystem::path& file, const std::vector<float>& mono, int rate) {
    std::ofstream o(file, std::ios::binary | std::ios::trunc);
    if (!o) throw std::runtime_error("cannot write " + file.string());
    const auto bytes = static_cast<std::uint32_t>(mono.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's header, then the samples.
    put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, static_cast<std::uint32_t>(rate));
    put32(o, static_cast<std::uint32_t>(rate * 2));
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, bytes);
    for (float v : mono) {
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        put16(o, static_cast<std::uint16_t>(s));
    }
    if (!o) throw std::runtime_error("cannot write " + file.string());
}

std::string subRip(const std::vector<Cue>& cues) {
    std::string out;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        out += std::to_string(i + 1) + "\r\n";
        out += timestamp(cues[i].start) + " --> " + timestamp(cues[i].end) + "\r\n";
        // A caption placed at the top says so with the standard position tag.
        std::string text = cues[i].top ? "{\\an8}" : "";
        text += captionLines(cues[i].text);
        // The search resumes two characters on, past the new "\r\n"; otherwise it would find the
        // same '\n' again and never end.
        for (std::size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p + 2)) text.replace(p, 1, "\r\n");
        out += text + "\r\n\r\n";
    }
    return out;
}

}  // namespace recorder
