#include "platform/video/pipeline.h"

#include <algorithm>

#include "platform/video/audio_decoder.h"
#include "platform/video/demuxer.h"
#include "platform/video/media_opener.h"
#include "platform/video/video_decoder.h"

namespace platform::video {

Pipeline::Pipeline(const std::filesystem::path& path, audio::Mixer& mixer, bool deterministic, bool ffmpegAllowed)
    : mixer_(mixer),
      source_(openMediaSource(path, interrupt_, ffmpegAllowed)),
      state_(std::make_shared<PlaybackState>(deterministic, source_.info.hasAudio, source_.info.hasVideo)),
      voice_(std::make_shared<MediaVoice>(state_)) {
    try {
        demuxer_ = std::jthread([this] { runDemuxer(*source_.reader, *state_); });
        if (source_.info.hasAudio) audioDecoder_ = std::jthread([this] { runAudioDecoder(*source_.sound, *state_); });
        if (source_.info.hasVideo) videoDecoder_ = std::jthread([this] { runVideoDecoder(*source_.pictures, *state_); });
    } catch (...) {
        // No thread to spare: the threads already started end before the members go.
        interrupt_ = true;
        state_->abort();
        throw;
    }
}

Pipeline::~Pipeline() {
    interrupt_ = true;
    state_->abort();
    // The mixer may hold the voice a moment longer; it only sees the aborted state.
    mixer_.remove(voice_.get());
    for (std::jthread* t : {&videoDecoder_, &audioDecoder_, &demuxer_})
        if (t->joinable()) t->join();
}

void Pipeline::run() {
    bool join = false;
    {
        std::lock_guard lock(state_->mutex);
        state_->playing = true;
        join = state_->hasAudio && !state_->voiceEnded;
    }
    state_->voiceWake.notify_all();
    if (join && !mixer_.playing(voice_.get()))
        mixer_.add(voice_);
    else if (join)
        mixer_.wake();  // held silent until now: the output may be resting
}

void Pipeline::hold() {
    {
        std::lock_guard lock(state_->mutex);
        state_->playing = false;
    }
    state_->voiceWake.notify_all();
}

Duration Pipeline::soundPosition() {
    std::lock_guard lock(state_->mutex);
    return framesToDuration(state_->framesPulled);
}

void Pipeline::setClockPosition(Duration position) {
    bool overtaken = false;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->clockPosition == position) return;
        state_->clockPosition = position;
        overtaken = state_->overtaken();
    }
    if (overtaken) state_->videoWake.notify_one();
}

void Pipeline::catchUp(std::unique_lock<std::mutex>& lock) {
    PlaybackState& s = *state_;
    if (!s.deterministic || !s.hasVideo) return;
    if (s.overtaken()) s.videoWake.notify_one();
    s.ownerWake.wait(lock, [&] {
        if (s.overtaken()) s.videoWake.notify_one();
        return s.aborted || s.videoDecoded || (!s.frames.empty() && s.frames.back().due > s.position());
    });
}

bool Pipeline::takeDuePicture(Image& shown) {
    PlaybackState& s = *state_;
    bool changed = false;
    {
        std::unique_lock lock(s.mutex);
        catchUp(lock);
        const Duration position = s.position();
        while (!s.frames.empty() && (s.frames.front().due <= position || !anyShown_)) {
            // The picture shown so far goes back for reuse.
            Image taken = std::move(s.frames.pop().image);
            std::swap(shown, taken);
            s.giveBack(std::move(taken));
            anyShown_ = true;
            changed = true;
        }
    }
    if (changed) s.videoWake.notify_one();  // room in the frame queue
    return changed;
}

bool Pipeline::ended() {
    PlaybackState& s = *state_;
    std::unique_lock lock(s.mutex);
    if (s.hasAudio) return s.voiceEnded;
    catchUp(lock);
    return s.videoDecoded && s.position() >= s.videoEnd;
}

std::optional<Duration> Pipeline::nextChange() {
    PlaybackState& s = *state_;
    std::unique_lock lock(s.mutex);
    catchUp(lock);
    if (s.hasVideo && !s.frames.empty()) return s.frames.front().due;
    if (s.hasVideo && !s.videoDecoded) return std::nullopt;
    // No picture is left to come: the next change is the end.
    if (!s.hasAudio) return s.videoEnd;
    // The end of the sound is known exactly once it is all decoded; until
    // then, when exact, the estimate is made from the ring as the decoder
    // leaves it (full, then drained to half before it is filled again).
    if (s.deterministic)
        s.ownerWake.wait(lock, [&] {
            // Full, or as full as the decoder makes it before half of it has been taken.
            return s.aborted || s.audioDecoded || s.samples.space() < 2 ||
                   (s.audioWaitsForRoom && s.samples.space() < kSampleRingRoom);
        });
    Duration soundEnd = s.position() + framesToDuration(s.samples.size() / 2);
    if (!s.audioDecoded) soundEnd = std::max(soundEnd, source_.info.length);
    return s.hasVideo ? std::max(soundEnd, s.videoEnd) : soundEnd;
}

}  // namespace platform::video
