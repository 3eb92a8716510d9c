#pragma once
// What the threads of one playback share: the demuxer, the two decoders, the
// mixer's voice and the owner. One lock guards it all and one condition
// variable announces every change; each thread waits on its own condition.
// The lock is held only to move packets, samples and pictures in or out.
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/audio/mixer.h"
#include "platform/time.h"
#include "platform/video/frame_queue.h"
#include "platform/video/packet_queue.h"
#include "platform/video/sample_ring.h"

namespace platform::video {

// Decoded sound kept ahead of the mixer.
constexpr std::size_t kSampleRingFrames = audio::kSampleRate / 2;
// Decoded pictures kept ahead of the display: this many, and of large
// pictures only as many as fit the byte budget (at least two).
constexpr std::size_t kFrameQueueCapacity = 6;
constexpr std::size_t kFrameQueueBytes = 64u << 20;
// The demuxer reads on while a stream has fewer packets than this waiting...
constexpr std::size_t kEnoughPackets = 16;
// ...and, above this many bytes in all, only to feed a stream that has none.
constexpr std::size_t kPacketBytesLimit = 64u << 20;
// A packet larger than this holds no picture or sound of a lesson: it is
// dropped as damaged data.
constexpr int kMaxPacketBytes = 16 << 20;

inline Duration framesToDuration(std::uint64_t frames) {
    return Duration(static_cast<std::int64_t>(frames * 1'000'000 / audio::kSampleRate));
}
// Whole frames that cover `d` (rounded up).
inline std::uint64_t durationToFrames(Duration d) {
    if (d.count() <= 0) return 0;
    return (static_cast<std::uint64_t>(d.count()) * audio::kSampleRate + 999'999) / 1'000'000;
}

struct PlaybackState {
    PlaybackState(bool deterministic, bool hasAudio, bool hasVideo)
        : deterministic(deterministic), hasAudio(hasAudio), hasVideo(hasVideo) {}

    // The playback position. With a sound track it is the sound the mixer has
    // taken from the voice; without one, the owner's clock.
    Duration position() const { return hasAudio ? framesToDuration(framesPulled) : clockPosition; }

    // True while the demuxer should read another packet.
    bool wantsPackets() const {
        const bool audioStarving = audioNeedsPackets() && audioPackets.empty();
        const bool videoStarving = videoNeedsPackets() && videoPackets.empty();
        if (packetBytes() >= kPacketBytesLimit) return audioStarving || videoStarving;
        return (audioNeedsPackets() && audioPackets.size() < kEnoughPackets) ||
               (videoNeedsPackets() && videoPackets.size() < kEnoughPackets);
    }
    bool audioNeedsPackets() const { return hasAudio && !audioDecoded; }
    bool videoNeedsPackets() const { return hasVideo && !videoDecoded; }
    std::size_t packetBytes() const { return audioPackets.bytes() + videoPackets.bytes(); }

    // Ends every wait of every thread; nothing waits again afterwards.
    void abort() {
        {
            std::lock_guard lock(mutex);
            aborted = true;
        }
        changed.notify_all();
    }

    const bool deterministic;
    const bool hasAudio;
    const bool hasVideo;
    std::mutex mutex;
    std::condition_variable changed;
    bool aborted = false;
    // The owner's command: the voice takes sound only while this is set.
    bool playing = false;

    PacketQueue audioPackets;
    PacketQueue videoPackets;
    bool packetsEnded = false;  // the demuxer has read the whole file (or gave up)

    SampleRing samples{kSampleRingFrames};
    bool audioDecoded = false;  // every sample of the sound track is in `samples` or taken
    std::uint64_t framesPulled = 0;
    bool voiceEnded = false;  // the voice has given its last sample

    FrameQueue frames{kFrameQueueCapacity, kFrameQueueBytes};
    bool videoDecoded = false;  // every picture is in `frames` or taken
    Duration videoEnd{0};       // when the last picture's time is over (known once decoded)

    Duration clockPosition{0};  // the owner's clock, for media without sound
};

}  // namespace platform::video
