#pragma once
// The program's audio mixer: a small set of voices summed into one stereo
// stream. The backend pulls it: the SDL backend from its audio callback, the
// headless backend from its virtual clock, sample-accurately.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace platform::audio {

constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
// The output period: a sound asked for reaches the output within this many frames.
constexpr int kPeriodFrames = 512;

// A source of interleaved stereo float samples (-1..1) at kSampleRate.
// render() runs on the thread that pulls the mixer, so a voice keeps what it
// shares with other threads behind its own lock.
class Voice {
public:
    virtual ~Voice() = default;
    // Writes up to out.size() / 2 frames into `out` and returns how many it
    // wrote; fewer than asked means the voice has ended and may be dropped.
    virtual std::size_t render(std::span<float> out) = 0;
};

class Mixer {
public:
    void add(std::shared_ptr<Voice> voice);
    void remove(const Voice* voice);
    bool playing(const Voice* voice) const;

    // Mixes `frames` frames into `out` (interleaved stereo, 16-bit), clipping.
    void mix(std::span<std::int16_t> out);
    // Frames mixed since the mixer was made.
    std::uint64_t framesMixed() const;
    // Called, on the pulling thread, with every stretch the mixer gives out,
    // as it leaves: for measuring what is heard when (nothing by default).
    using Observer = std::function<void(std::span<const std::int16_t>)>;
    void setObserver(Observer observer);

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Voice>> voices_;
    std::vector<float> scratch_;
    std::vector<float> sum_;
    std::uint64_t frames_ = 0;
    Observer observer_;
};

}  // namespace platform::audio
