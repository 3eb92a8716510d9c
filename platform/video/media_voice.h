#pragma once
// The media's voice in the mixer. It plays the decoded sound track and counts
// what the mixer takes: that count is the playback position, the master clock
// of the pictures. After the sound track it goes on with silence for as long
// as the pictures last, so that the clock runs to the end of the media.
//
// While the owner holds playback (paused, stopped, not started) it gives
// silence and the position stands still. On the real backend an underrun
// gives silence at once; on the deterministic one, where the owner's thread
// pulls the mixer itself, the voice has the owner's steps decode what it
// needs first (`refill`), so that the position follows the mixer exactly.
#include <functional>
#include <memory>

#include "platform/audio/mixer.h"
#include "platform/video/playback_state.h"

namespace platform::video {

class MediaVoice final : public audio::Voice {
public:
    // `refill`, called without the state's lock in deterministic mode only,
    // decodes until the ring holds samples or the sound track is over, and
    // until the pictures are known to last past the position or are over.
    MediaVoice(std::shared_ptr<PlaybackState> state, std::function<void()> refill)
        : state_(std::move(state)), refill_(std::move(refill)) {}
    std::size_t render(std::span<float> out) override;
    // Silent while the owner holds playback.
    bool silent() const override;

private:
    // Fills `out` (whole frames) from the ring or with the silence after the
    // sound track; returns the samples written, fewer at the end of the media.
    std::size_t fill(std::unique_lock<std::mutex>& lock, std::span<float> out);
    // In deterministic mode: decodes what the voice waits for, outside the lock.
    void refill(std::unique_lock<std::mutex>& lock);

    std::shared_ptr<PlaybackState> state_;
    std::function<void()> refill_;
};

}  // namespace platform::video
