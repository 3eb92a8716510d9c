#include "platform/video/rate_converter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/audio/mixer.h"

namespace platform::video {

namespace {

// Input frames converted at a time: each slice's output is a piece.
constexpr std::size_t kSliceFrames = 4096;
constexpr std::size_t kTaps = 2 * RateConverter::kHalfTaps;
// Fractions of a frame the filter is made for when the rates share no
// small period (the position is then rounded to the nearest).
constexpr std::uint64_t kMaxKernelRows = 2048;
// The pass band ends at this part of the lower rate's half.
constexpr double kCutoff = 0.9;
// The Kaiser window's shape: about 80 dB of stop-band attenuation.
constexpr double kKaiserBeta = 8.0;
constexpr double kPi = 3.14159265358979323846;

// The modified Bessel function of the first kind, order 0 (its series).
double besselI0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 50 && term > 1e-12 * sum; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// The weighted sum of kTaps samples of one channel of interleaved stereo.
float filtered(const float* weights, const float* samples) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    for (std::size_t t = 0; t < kTaps; t += 4) {
        a += weights[t] * samples[2 * t];
        b += weights[t + 1] * samples[2 * t + 2];
        c += weights[t + 2] * samples[2 * t + 4];
        d += weights[t + 3] * samples[2 * t + 6];
    }
    return (a + b) + (c + d);
}

}  // namespace

RateConverter::RateConverter(int inRate, int channels)
    : inRate_(static_cast<std::uint64_t>(std::max(inRate, 1))),
      outRate_(static_cast<std::uint64_t>(audio::kSampleRate)),
      channels_(std::max(channels, 1)),
      passthrough_(inRate_ == outRate_) {
    if (!passthrough_) {
        makeKernel();
        // Silence before the first frame, so that the filter reaches back from it.
        pending_.assign(2 * (kHalfTaps - 1), 0.0f);
        index_ = kHalfTaps - 1;
    }
}

void RateConverter::makeKernel() {
    // The positions of the outputs fall on multiples of the rates' common divisor.
    const std::uint64_t divisor = std::gcd(inRate_, outRate_);
    period_ = outRate_ / divisor;
    const std::uint64_t step = inRate_ / divisor;
    stepFrames_ = static_cast<std::size_t>(step / period_);
    stepFraction_ = step % period_;
    exactRows_ = period_ <= kMaxKernelRows;
    kernelRows_ = static_cast<std::size_t>(std::min(period_, kMaxKernelRows));
    // The cut-off, in cycles per input frame.
    const double cutoff = 0.5 * kCutoff * std::min(1.0, static_cast<double>(outRate_) / static_cast<double>(inRate_));
    const double norm = besselI0(kKaiserBeta);
    kernel_.resize((kernelRows_ + 1) * kTaps);
    for (std::size_t r = 0; r <= kernelRows_; ++r) {
        const double fraction = static_cast<double>(r) / static_cast<double>(kernelRows_);
        float* row = kernel_.data() + r * kTaps;
        double sum = 0.0;
        for (std::size_t t = 0; t < kTaps; ++t) {
            // Tap t weighs the frame t - (kHalfTaps - 1) from the one before the position.
            const double d = static_cast<double>(t) - static_cast<double>(kHalfTaps - 1) - fraction;
            const double x = d / static_cast<double>(kHalfTaps);
            const double window = std::abs(x) < 1.0 ? besselI0(kKaiserBeta * std::sqrt(1.0 - x * x)) / norm : 0.0;
            const double arg = 2.0 * cutoff * d;
            const double sinc = arg == 0.0 ? 1.0 : std::sin(kPi * arg) / (kPi * arg);
            const double w = 2.0 * cutoff * sinc * window;
            row[t] = static_cast<float>(w);
            sum += w;
        }
        // Unity gain at every position: a constant stays what it is.
        for (std::size_t t = 0; t < kTaps; ++t) row[t] = static_cast<float>(row[t] / sum);
    }
}

bool RateConverter::produce(const Take& take) {
    const std::size_t frames = pending_.size() / 2;
    piece_.clear();
    while (index_ + kHalfTaps < frames) {
        const std::size_t row =
            exactRows_ ? static_cast<std::size_t>(fraction_)
                       : static_cast<std::size_t>((fraction_ * kernelRows_ + period_ / 2) / period_);
        const float* weights = kernel_.data() + row * kTaps;
        const float* first = pending_.data() + 2 * (index_ + 1 - kHalfTaps);
        // A mono sound's channels are the same: filtered once.
        const float l = filtered(weights, first);
        const float r = channels_ > 1 ? filtered(weights, first + 1) : l;
        piece_.push_back(l);
        piece_.push_back(r);
        // The next position, without a division.
        index_ += stepFrames_;
        fraction_ += stepFraction_;
        if (fraction_ >= period_) {
            fraction_ -= period_;
            ++index_;
        }
    }
    // The frames the next output's filter no longer reaches.
    const std::size_t used = std::min(index_ + 1 > kHalfTaps ? index_ + 1 - kHalfTaps : 0, frames);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(2 * used));
    index_ -= used;
    return piece_.empty() || take(piece_);
}

bool RateConverter::convert(std::span<const float> in, const Take& take) {
    const auto ch = static_cast<std::size_t>(channels_);
    const std::size_t frames = in.size() / ch;
    for (std::size_t first = 0; first < frames; first += kSliceFrames) {
        const std::size_t count = std::min(kSliceFrames, frames - first);
        piece_.clear();
        std::vector<float>& target = passthrough_ ? piece_ : pending_;
        for (std::size_t f = first; f < first + count; ++f) {
            target.push_back(in[f * ch]);
            target.push_back(in[f * ch + (ch > 1 ? 1 : 0)]);
        }
        if (passthrough_ ? !take(piece_) : !produce(take)) return false;
    }
    return true;
}

bool RateConverter::flush(const Take& take) {
    if (passthrough_ || flushed_) return true;
    flushed_ = true;
    // Silence after the last frame: the outputs up to it are made.
    pending_.insert(pending_.end(), 2 * kHalfTaps, 0.0f);
    return produce(take);
}

}  // namespace platform::video
