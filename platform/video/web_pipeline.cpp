// One playback in a page, which has no threads: the source's steps (read a
// packet, decode a picture packet, decode a sound packet) run on the owner's
// thread, in the calls the owner makes on the main loop's ticks. Each call
// first decodes what the threads would have kept ahead (the sample ring
// filled, the frame queue filled), a bounded stretch of work, and the next
// change it gives the owner is never further off than kRefillInterval while
// decoding goes on, so that the owner comes back before the mixer has drained
// the ring. What a decoder gives beyond the room there is waits in the
// pipeline until there is room, where a thread would have waited itself.
#include <algorithm>

#include "platform/video/media_opener.h"
#include "platform/video/pipeline.h"

namespace platform::video {

namespace {

using namespace std::chrono_literals;

// While decoding goes on, the owner comes back at least this often: well
// within the half second that the sample ring holds.
constexpr Duration kRefillInterval = 100ms;
// A call decodes at most this many packets of each stream.
constexpr int kPacketsPerCall = 64;

// The decoder's pictures come from the state's pool and go to its queue, or
// wait while the queue is full.
class TickSink final : public PictureSink {
public:
    TickSink(PlaybackState& s, std::deque<VideoFrame>& waiting, Duration& lastDue, Duration& end)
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

// The exact mode waits for decoder threads that a page does not have: here
// the voice never waits, and gives silence when the ring runs dry.
Pipeline::Pipeline(const std::filesystem::path& path, audio::Mixer& mixer, bool /*deterministic*/, bool ffmpegAllowed)
    : mixer_(mixer),
      source_(openMediaSource(path, interrupt_, ffmpegAllowed)),
      state_(std::make_shared<PlaybackState>(false, source_.info.hasAudio, source_.info.hasVideo)),
      voice_(std::make_shared<MediaVoice>(state_)) {
    // The first picture and sound are ready when play is asked for.
    pump();
}

Pipeline::~Pipeline() {
    interrupt_ = true;
    state_->abort();
    mixer_.remove(voice_.get());
}

void Pipeline::run() {
    state_->playing = true;
    const bool join = state_->hasAudio && !state_->voiceEnded;
    if (join && !mixer_.playing(voice_.get()))
        mixer_.add(voice_);
    else if (join)
        mixer_.wake();
}

void Pipeline::hold() { state_->playing = false; }

Duration Pipeline::soundPosition() { return framesToDuration(state_->framesPulled); }

void Pipeline::setClockPosition(Duration position) { state_->clockPosition = position; }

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
        const std::size_t n = s.samples.write(soundWaiting_);
        soundWaiting_.erase(soundWaiting_.begin(), soundWaiting_.begin() + static_cast<std::ptrdiff_t>(n));
        return n > 0 && soundWaiting_.empty() && s.samples.space() >= 2;
    }
    // Flushed: nothing more comes from the decoder.
    if (soundEnding_ || s.samples.space() < 2) return false;
    const SoundDecoder::Take take = [&](std::span<const float> piece) {
        const std::size_t n = soundWaiting_.empty() ? s.samples.write(piece) : 0;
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
    const auto spare = [&](Image late) { s.giveBack(std::move(late)); };
    s.frames.dropLate(s.position(), spare);
    while (!picturesWaiting_.empty() && !s.frames.full()) {
        s.frames.push(std::move(picturesWaiting_.front()));
        picturesWaiting_.pop_front();
        s.frames.dropLate(s.position(), spare);
    }
    if (picturesEnding_) {
        if (picturesWaiting_.empty()) {
            s.videoEnd = pictureEnd_;
            s.videoDecoded = true;
        }
        return false;
    }
    if (s.frames.full() || !picturesWaiting_.empty()) return false;
    TickSink sink(s, picturesWaiting_, lastDue_, pictureEnd_);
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

void Pipeline::pump() {
    PlaybackState& s = *state_;
    for (int i = 0; i < kPacketsPerCall && pumpSound(); ++i) {
    }
    if (soundEnding_ && soundWaiting_.empty()) s.audioDecoded = true;
    for (int i = 0; i < kPacketsPerCall && pumpPictures(); ++i) {
    }
}

bool Pipeline::takeDuePicture(Image& shown) {
    pump();
    PlaybackState& s = *state_;
    const Duration position = s.position();
    bool changed = false;
    while (!s.frames.empty() && (s.frames.front().due <= position || !anyShown_)) {
        // The picture shown so far goes back for reuse.
        Image taken = std::move(s.frames.pop().image);
        std::swap(shown, taken);
        s.giveBack(std::move(taken));
        anyShown_ = true;
        changed = true;
    }
    if (changed) pump();  // room in the frame queue
    return changed;
}

bool Pipeline::ended() {
    pump();
    PlaybackState& s = *state_;
    if (s.hasAudio) return s.voiceEnded;
    return s.videoDecoded && s.position() >= s.videoEnd;
}

std::optional<Duration> Pipeline::nextChange() {
    pump();
    PlaybackState& s = *state_;
    const Duration position = s.position();
    // While decoding goes on, the owner comes back in time to keep it ahead.
    const bool decoding = (s.hasAudio && !s.audioDecoded) || (s.hasVideo && !s.videoDecoded);
    const auto refill = [&](Duration change) { return decoding ? std::min(change, position + kRefillInterval) : change; };
    if (s.hasVideo && !s.frames.empty()) return refill(s.frames.front().due);
    if (s.hasVideo && !s.videoDecoded) return position + kRefillInterval;
    if (!s.hasAudio) return s.videoEnd;
    Duration soundEnd = position + framesToDuration(s.samples.size() / 2);
    if (!s.audioDecoded) soundEnd = std::max(soundEnd, source_.info.length);
    return refill(s.hasVideo ? std::max(soundEnd, s.videoEnd) : soundEnd);
}

}  // namespace platform::video
