#pragma once
// Decoded sound waiting for the mixer: interleaved stereo float samples in a
// ring of fixed capacity. Not synchronised itself: the playback state's lock
// guards it. Counts are in samples and always whole stereo frames.
#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace platform::video {

class SampleRing {
public:
    explicit SampleRing(std::size_t frames) : samples_(frames * 2) {}

    std::size_t size() const { return size_; }
    std::size_t space() const { return samples_.size() - size_; }

    // Appends as many whole frames of `in` as fit; returns the samples taken.
    std::size_t write(std::span<const float> in) {
        const std::size_t n = std::min(in.size(), space()) & ~std::size_t{1};
        for (std::size_t i = 0; i < n; ++i) samples_[(start_ + size_ + i) % samples_.size()] = in[i];
        size_ += n;
        return n;
    }
    // Moves up to out.size() samples (whole frames) into `out`; returns how many.
    std::size_t read(std::span<float> out) {
        const std::size_t n = std::min(out.size(), size_) & ~std::size_t{1};
        for (std::size_t i = 0; i < n; ++i) out[i] = samples_[(start_ + i) % samples_.size()];
        start_ = (start_ + n) % samples_.size();
        size_ -= n;
        return n;
    }

private:
    std::vector<float> samples_;
    std::size_t start_ = 0;
    std::size_t size_ = 0;
};

}  // namespace platform::video
