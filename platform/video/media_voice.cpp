/*
 * Fills the mixer's buffer from the sample ring, then with silence while pictures last, and
 * advances framesPulled by what it gives of either. Silence for a hold or an underrun leaves
 * framesPulled alone. render() takes the lock and passes it to fill(), which loops because one
 * stretch may cover only part of the buffer.
 */
#include "platform/video/media_voice.h"

#include <algorithm>

namespace platform::video {

bool MediaVoice::silent() const {
    std::lock_guard lock(state_->mutex);
    return !state_->playing && !state_->aborted && !state_->voiceEnded;
}

std::size_t MediaVoice::render(std::span<float> out) {
    PlaybackState& s = *state_;
    out = out.first(out.size() & ~std::size_t{1});
    std::unique_lock lock(s.mutex);
    if (s.aborted || s.voiceEnded) return 0;
    const std::size_t written = fill(lock, out);
    // A hold or an underrun fills the whole buffer, so a short count means the end or an abort.
    if (written < out.size()) s.voiceEnded = true;
    return written / 2;
}

void MediaVoice::refill(std::unique_lock<std::mutex>& lock) {
    // The pipeline's steps lock this same mutex, so keeping it here would deadlock; fill() checks
    // the state again afterwards.
    lock.unlock();
    refill_();
    lock.lock();
}

std::size_t MediaVoice::fill(std::unique_lock<std::mutex>& lock, std::span<float> out) {
    PlaybackState& s = *state_;
    std::size_t written = 0;
    while (written < out.size()) {
        const std::span<float> rest = out.subspan(written);
        if (s.aborted) return written;
        if (!s.playing) {
            std::fill(rest.begin(), rest.end(), 0.0f);
            return out.size();
        }
        if (s.samples.size() > 0) {
            const std::size_t n = s.samples.read(rest);
            written += n;
            s.framesPulled += n / 2;
            continue;
        }
        if (!s.audioDecoded) {
            // Underrun: decode first when exact, else give silence and keep the position.
            if (s.deterministic) {
                refill(lock);
                continue;
            }
            std::fill(rest.begin(), rest.end(), 0.0f);
            return out.size();
        }
        // The sound track is over; the pictures may last longer.
        if (!s.hasVideo) return written;
        const Duration position = s.position();
        std::uint64_t frames = 0;
        if (s.videoDecoded) {
            // Rounded up, 1 microsecond left still gives one frame, so 0 means the position has
            // reached videoEnd.
            frames = durationToFrames(s.videoEnd - position);
            if (frames == 0) return written;
        } else if (!s.frames.empty() && s.frames.back().due > position) {
            frames = durationToFrames(s.frames.back().due - position);  // known to go on at least this far
        } else if (s.deterministic) {
            refill(lock);
            continue;
        } else {
            frames = rest.size() / 2;
        }
        // With 100 frames to go and room for 256, n is 200 samples and the loop looks again.
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(frames, rest.size() / 2)) * 2;
        std::fill_n(rest.begin(), n, 0.0f);
        written += n;
        s.framesPulled += n / 2;
    }
    return written;
}

}  // namespace platform::video
