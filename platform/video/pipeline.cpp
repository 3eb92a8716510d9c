#include "platform/video/pipeline.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/video/media_opener.h"

namespace platform::video {

namespace {

using namespace std::chrono_literals;

// While decoding goes on, the owner comes back at least this often: half of
// what the sample ring holds, so that an owner late by as much again still
// finds sound decoded. With pictures, their deadlines bring it back sooner.
constexpr Duration kRefillInterval = 250ms;
// A call decodes at most this many packets of each stream (outside
// deterministic mode, where it decodes all that is to be kept ahead).
constexpr int kPacketsPerCall = 64;
// A picture is taken at most this much before it is due.
constexpr Duration kMaxLead = 20ms;

// The decoder's pictures come from the state's pool and wait in the pipeline
// until the frame queue has room for them.
class WaitingSink final : public PictureSink {
public:
    WaitingSink(PlaybackState& s, std::deque<VideoFrame>& waiting, Duration& lastDue, Duration& end)
        : s_(s), waiting_(waiting), lastDue_(lastDue), end_(end) {}

    Image take() override { return s_.takeSpare(); }
    void giveBack(Image image) override { s_.giveBack(std::move(image)); }
    bool give(Image image, Duration due, Duration lasts) override {
        if (s_.aborted) {
            s_.giveBack(std::move(image));
            return false;
        }
        // Damaged timings must not reorder the pictures nor overflow.
        due = std::clamp(std::max(due, lastDue_), Duration(0), kLatestTime);
        lastDue_ = due;
        end_ = std::max(end_, due + std::max(lasts, Duration(0)));
        s_.pictureDecoded(image);
        waiting_.push_back(VideoFrame{std::move(image), due});
        return true;
    }
    void holdUntil(Duration end) override { end_ = std::max(end_, std::min(end, kLatestTime)); }

private:
    PlaybackState& s_;
    std::deque<VideoFrame>& waiting_;
    Duration& lastDue_;
    Duration& end_;
};

}  // namespace

Pipeline::Pipeline(const std::filesystem::path& path, audio::Mixer& mixer, bool deterministic, bool ffmpegAllowed)
    : mixer_(mixer),
      source_(openMediaSource(path, interrupt_, ffmpegAllowed)),
      state_(std::make_shared<PlaybackState>(deterministic, source_.info.hasAudio, source_.info.hasVideo)),
      voice_(std::make_shared<MediaVoice>(state_, [this] { refill(); })) {
    pump();
}

Pipeline::~Pipeline() {
    interrupt_ = true;
    // The mixer may hold the voice a moment longer; it only sees the aborted state.
    state_->abort();
    mixer_.remove(voice_.get());
}

void Pipeline::run() {
    bool join = false;
    {
        std::lock_guard lock(state_->mutex);
        state_->playing = true;
        join = state_->hasAudio && !state_->voiceEnded;
    }
    if (join && !mixer_.playing(voice_.get()))
        mixer_.add(voice_);
    else if (join)
        mixer_.wake();  // held silent until now: the output may be resting
}

void Pipeline::hold() {
    std::lock_guard lock(state_->mutex);
    state_->playing = false;
}

Duration Pipeline::soundPosition() {
    std::lock_guard lock(state_->mutex);
    return framesToDuration(state_->framesPulled);
}

void Pipeline::setClockPosition(Duration position) {
    std::lock_guard lock(state_->mutex);
    state_->clockPosition = position;
}

bool Pipeline::readPacket() {
    PlaybackState& s = *state_;
    if (s.packetsEnded || s.aborted) return false;
    // Over the byte limit the oldest packet of the fuller stream goes, so that
    // a badly interleaved file cannot fill the memory.
    if (s.packetBytes() >= kPacketBytesLimit) {
        PacketQueue& fuller = s.audioPackets.bytes() >= s.videoPackets.bytes() ? s.audioPackets : s.videoPackets;
        if (!fuller.empty()) fuller.pop();
    }
    std::optional<Packet> packet;
    try {
        packet = source_.reader->next();
    } catch (...) {
        // Out of memory, a read error: treated as the end of the file.
    }
    if (!packet) {
        s.packetsEnded = true;
        return false;
    }
    if (packet->isSound() && s.audioNeedsPackets())
        s.audioPackets.push(std::move(*packet));
    else if (!packet->isSound() && s.videoNeedsPackets())
        s.videoPackets.push(std::move(*packet));
    return true;
}

std::optional<Packet> Pipeline::nextPacket(PacketQueue& queue) {
    while (queue.empty() && readPacket()) {
    }
    if (queue.empty()) return std::nullopt;
    return queue.pop();
}

bool Pipeline::pumpSound() {
    PlaybackState& s = *state_;
    if (!s.hasAudio || s.audioDecoded || s.aborted) return false;
    // What the decoder gave beyond the ring's room goes first.
    if (!soundWaiting_.empty()) {
        std::size_t n = 0, space = 0;
        {
            std::lock_guard lock(s.mutex);
            n = s.samples.write(soundWaiting_);
            space = s.samples.space();
        }
        soundWaiting_.erase(soundWaiting_.begin(), soundWaiting_.begin() + static_cast<std::ptrdiff_t>(n));
        return n > 0 && soundWaiting_.empty() && space >= 2;
    }
    {
        std::lock_guard lock(s.mutex);
        // Flushed, nothing more comes from the decoder; or the ring is full.
        if (soundEnding_ || s.samples.space() < 2) return false;
    }
    const SoundDecoder::Take take = [&](std::span<const float> piece) {
        std::size_t n = 0;
        if (soundWaiting_.empty()) {
            std::lock_guard lock(s.mutex);
            n = s.samples.write(piece);
        }
        soundWaiting_.insert(soundWaiting_.end(), piece.begin() + static_cast<std::ptrdiff_t>(n), piece.end());
        return true;
    };
    try {
        if (std::optional<Packet> packet = nextPacket(s.audioPackets)) {
            // A damaged packet gives nothing; the next one is decoded all the same.
            source_.sound->decode(*packet, take);
            return true;
        }
        source_.sound->flush(take);
    } catch (...) {
        // Out of memory: the sound track ends here.
    }
    // Every sample is in the ring or waiting for it.
    soundEnding_ = true;
    return false;
}

bool Pipeline::pumpPictures() {
    PlaybackState& s = *state_;
    if (!s.hasVideo || s.videoDecoded || s.aborted) return false;
    bool full = false;
    {
        std::lock_guard lock(s.mutex);
        const Duration position = s.position();
        const auto spare = [&](Image late) { s.giveBack(std::move(late)); };
        s.frames.dropLate(position, spare);
        while (!picturesWaiting_.empty() && !s.frames.full()) {
            s.frames.push(std::move(picturesWaiting_.front()));
            picturesWaiting_.pop_front();
            s.frames.dropLate(position, spare);
        }
        if (picturesEnding_) {
            if (picturesWaiting_.empty()) {
                s.videoEnd = pictureEnd_;
                s.videoDecoded = true;
            }
            return false;
        }
        full = s.frames.full();
    }
    if (full || !picturesWaiting_.empty()) return false;
    WaitingSink sink(s, picturesWaiting_, lastDue_, pictureEnd_);
    try {
        if (std::optional<Packet> packet = nextPacket(s.videoPackets)) {
            if (source_.pictures->decode(*packet, sink)) return true;
        } else {
            source_.pictures->flush(sink);
        }
    } catch (...) {
        // Out of memory: the picture stream ends here.
    }
    picturesEnding_ = true;
    return true;
}

bool Pipeline::picturesCaughtUp() {
    PlaybackState& s = *state_;
    std::lock_guard lock(s.mutex);
    return !s.hasVideo || s.videoDecoded || s.aborted || (!s.frames.empty() && s.frames.back().due > s.position());
}

void Pipeline::pump() {
    PlaybackState& s = *state_;
    const int limit = s.deterministic ? std::numeric_limits<int>::max() : kPacketsPerCall;
    for (int i = 0; i < limit && pumpSound(); ++i) {
    }
    if (soundEnding_ && soundWaiting_.empty() && !s.audioDecoded) {
        std::lock_guard lock(s.mutex);
        s.audioDecoded = true;
    }
    for (int i = 0; i < kPacketsPerCall && pumpPictures(); ++i) {
    }
    // Exact: the picture due at the position is decoded, those overtaken dropped.
    if (s.deterministic)
        while (!picturesCaughtUp() && pumpPictures()) {
        }
}

void Pipeline::refill() { pump(); }

void Pipeline::noteDecodeTime(Duration taken) {
    lead_ = std::min(kMaxLead, std::max(taken, lead_ - lead_ / 8));
}

bool Pipeline::takeDuePicture(Image& shown) {
    pump();
    PlaybackState& s = *state_;
    bool changed = false;
    {
        std::lock_guard lock(s.mutex);
        const Duration position = s.position() + lead_;
        while (!s.frames.empty() && (s.frames.front().due <= position || !anyShown_)) {
            // The picture shown so far goes back for reuse.
            Image taken = std::move(s.frames.pop().image);
            std::swap(shown, taken);
            s.giveBack(std::move(taken));
            anyShown_ = true;
            changed = true;
        }
    }
    if (changed) {
        // Room in the frame queue: the next picture is decoded now, before
        // the one taken is shown.
        const auto start = std::chrono::steady_clock::now();
        pump();
        if (!s.deterministic)
            noteDecodeTime(std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start));
    }
    return changed;
}

bool Pipeline::ended() {
    pump();
    PlaybackState& s = *state_;
    std::lock_guard lock(s.mutex);
    if (s.hasAudio) return s.voiceEnded;
    return s.videoDecoded && s.position() >= s.videoEnd;
}

std::optional<Duration> Pipeline::nextChange() {
    pump();
    PlaybackState& s = *state_;
    std::lock_guard lock(s.mutex);
    const Duration position = s.position();
    // While decoding goes on, the owner comes back in time to keep it ahead;
    // in deterministic mode the voice has it decoded as it needs.
    const bool decoding = !s.deterministic && ((s.hasAudio && !s.audioDecoded) || (s.hasVideo && !s.videoDecoded));
    const auto refill = [&](Duration change) { return decoding ? std::min(change, position + kRefillInterval) : change; };
    if (s.hasVideo && !s.frames.empty()) return refill(s.frames.front().due - lead_);
    if (s.hasVideo && !s.videoDecoded) return s.deterministic ? std::nullopt : std::optional(position + kRefillInterval);
    // No picture is left to come: the next change is the end.
    if (!s.hasAudio) return s.videoEnd;
    // The end of the sound is known exactly once it is all decoded; until
    // then it is estimated from the ring, which each call fills.
    Duration soundEnd = position + framesToDuration(s.samples.size() / 2);
    if (!s.audioDecoded) soundEnd = std::max(soundEnd, source_.info.length);
    return refill(s.hasVideo ? std::max(soundEnd, s.videoEnd) : soundEnd);
}

}  // namespace platform::video
