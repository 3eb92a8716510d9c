#pragma once
// The program's sound output as SDL's disk audio driver writes it
// (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE): raw interleaved stereo 16-bit
// samples at 48000 Hz, growing while the program runs. Sounds are found in it
// by their shape (normalised cross-correlation with a reference), never by
// the time at which they were written.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A sound as the program's mixer gives it out: the wave file rendered at the
// mixer's rate by the program's own sample voice, left channel.
struct ReferenceSound {
    std::string name;
    std::vector<float> samples;
};
ReferenceSound referenceSound(const std::filesystem::path& waveFile);

struct SoundMatch {
    std::uint64_t frame = 0;   // where the sound begins in the capture
    double correlation = 0.0;  // 1 for a perfect copy
};

class AudioCapture {
public:
    explicit AudioCapture(std::filesystem::path file) : file_(std::move(file)) {}
    const std::filesystem::path& file() const { return file_; }

    // Frames written so far.
    std::uint64_t frames() const;
    // The left channel of frames [from, from + count), as far as written.
    std::vector<float> read(std::uint64_t from, std::uint64_t count) const;

    // The earliest good match of `window` frames of `sound` (from where it
    // stops being silent) at or after `from`, if its correlation reaches
    // `minimum`; the frame returned is where the whole sound begins.
    std::optional<SoundMatch> find(const ReferenceSound& sound, std::uint64_t from, double minimum,
                                   std::size_t window = 4800) const;
    // The correlation of `sound`'s frames [part, part + length) with the
    // capture at `frame` + part, allowing `slack` frames either way.
    double correlationAt(const ReferenceSound& sound, std::uint64_t frame, std::size_t part, std::size_t length,
                         int slack = 64) const;
    // The loudest absolute sample in frames [from, to).
    float peak(std::uint64_t from, std::uint64_t to) const;

private:
    std::filesystem::path file_;
};

// The normalised cross-correlation of two equally long signals (0 if either is silent).
double correlation(const float* a, const float* b, std::size_t n);

}  // namespace e2e
