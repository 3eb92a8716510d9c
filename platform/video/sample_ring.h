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
        // In at most two runs: up to the end of the storage, then from its start.
        const std::size_t end = (start_ + size_) % samples_.size();
        const std::size_t first = std::min(n, samples_.size() - end);
        std::copy_n(in.begin(), first, samples_.begin() + static_cast<std::ptrdiff_t>(end));
        std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(first), n - first, samples_.begin());
        size_ += n;
        return n;
    }
    // Moves up to out.size() samples (whole frames) into `out`; returns how many.
    std::size_t read(std::span<float> out) {
        const std::size_t n = std::min(out.size(), size_) & ~std::size_t{1};
        const std::size_t first = std::min(n, samples_.size() - start_);
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(start_), first, out.begin());
        std::copy_n(samples_.begin(), n - first, out.begin() + static_cast<std::ptrdiff_t>(first));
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
