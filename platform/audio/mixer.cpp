#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

void Mixer::setWakeListener(std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    wakeListener_ = std::move(listener);
}

void Mixer::add(std::shared_ptr<Voice> voice) {
    {
        std::lock_guard lock(mutex_);
        voices_.push_back(std::move(voice));
    }
    wake();
}

void Mixer::wake() {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        wake = wakeListener_;
    }
    if (wake) wake();
}

bool Mixer::idle() const {
    std::lock_guard lock(mutex_);
    return std::all_of(voices_.begin(), voices_.end(), [](const auto& v) { return v->silent(); });
}

void Mixer::remove(const Voice* voice) {
    // The voice is dropped outside the lock, so that its destructor may take locks of its own.
    std::vector<std::shared_ptr<Voice>> dropped;
    {
        std::lock_guard lock(mutex_);
        auto it = std::stable_partition(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.get() != voice; });
        dropped.assign(std::make_move_iterator(it), std::make_move_iterator(voices_.end()));
        voices_.erase(it, voices_.end());
    }
}

bool Mixer::playing(const Voice* voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.get() == voice; });
}

void Mixer::mix(std::span<std::int16_t> out) {
    std::vector<std::shared_ptr<Voice>> ended;
    {
        std::lock_guard lock(mutex_);
        const std::size_t wanted = out.size() / kChannels;
        sum_.assign(out.size(), 0.0f);
        scratch_.resize(wanted * kChannels);
        for (auto it = voices_.begin(); it != voices_.end();) {
            std::fill(scratch_.begin(), scratch_.end(), 0.0f);
            const std::size_t frames = std::min((*it)->render(scratch_), wanted);
            for (std::size_t i = 0; i < frames * kChannels; ++i) sum_[i] += scratch_[i];
            // Fewer frames than asked: the voice has ended. (Compared in frames,
            // so that a buffer with half a frame at its end ends no voice.)
            if (frames < wanted) {
                ended.push_back(std::move(*it));
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Rounded half away from zero, as lround does, without its call.
            const float s = std::clamp(sum_[i], -1.0f, 1.0f) * 32767.0f;
            out[i] = static_cast<std::int16_t>(s >= 0.0f ? static_cast<int>(s + 0.5f) : -static_cast<int>(0.5f - s));
        }
        frames_ += wanted;
        if (observer_) observer_(out);
    }
}

void Mixer::setObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

std::uint64_t Mixer::framesMixed() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

}  // namespace platform::audio
