#pragma once
// Converts interleaved float sound of one or more channels at any rate to the
// mixer's interleaved stereo at its rate. Output sample k lies at input
// position k * inRate / outRate exactly (integer arithmetic, no drift over
// hours; for rates that share no small period with the mixer's, the filter
// is taken for the nearest 1/2048 of a frame), so that the sound keeps its timing: it is interpolated there by a
// windowed-sinc low-pass filter of 32 input frames (cut off below the lower
// of the two rates' halves), so that the input's spectrum is neither folded
// nor mirrored above it. At the mixer's own rate the samples pass unchanged.
// Mono is given to both channels; of more channels, the first two are played.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace platform::video {

class RateConverter {
public:
    RateConverter(int inRate, int channels);

    // Hands the converted samples of `in` (whole frames) to `take` a piece at
    // a time; stops when `take` says false and returns false then.
    using Take = std::function<bool(std::span<const float>)>;
    bool convert(std::span<const float> in, const Take& take);
    // At the end of the sound: the samples that wait for input to come.
    bool flush(const Take& take);

    // Input frames the filter reaches on each side of a position.
    static constexpr std::size_t kHalfTaps = 16;

private:
    // Produces every output whose filter the frames held cover.
    bool produce(const Take& take);
    void makeKernel();

    std::uint64_t inRate_;
    std::uint64_t outRate_;
    int channels_;
    bool passthrough_;
    // The filter, for each of kernelRows_ + 1 fractions of a frame (row r:
    // the position r / kernelRows_ past a frame), 2 * kHalfTaps weights.
    std::size_t kernelRows_ = 0;
    std::vector<float> kernel_;
    // Stereo input frames not yet passed (after kHalfTaps - 1 frames of
    // silence before the first), the first at pending_[0].
    std::vector<float> pending_;
    // The next output's position: a frame of pending_ and the part of a
    // frame past it, in 1/period_ frames (the rates' ratio in lowest terms is
    // step / period_); each output moves it by that step.
    std::size_t index_ = 0;
    std::uint64_t fraction_ = 0;
    std::uint64_t period_ = 1;
    std::size_t stepFrames_ = 0;
    std::uint64_t stepFraction_ = 0;
    // Whether the filter has a row for every position (else the nearest is taken).
    bool exactRows_ = true;
    bool flushed_ = false;
    std::vector<float> piece_;
};

}  // namespace platform::video
