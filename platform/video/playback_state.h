#pragma once
// What the threads of one playback share: the demuxer, the two decoders, the
// mixer's voice and the owner. One lock guards it all; each thread waits on a
// condition variable of its own, woken only by a change it waits for (and
// the decoders and the demuxer only when there is a good stretch of work),
// so that the sound's periods do not wake every thread. The lock is held
// only to move packets, samples and pictures in or out.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/time.h"
#include "platform/video/frame_queue.h"
#include "platform/video/media_limits.h"
#include "platform/video/packet_queue.h"
#include "platform/video/sample_ring.h"

namespace platform::video {

// Decoded sound kept ahead of the mixer.
constexpr std::size_t kSampleRingFrames = audio::kSampleRate / 2;
// Decoded pictures kept ahead of the display: this many (a lesson played
// every picture with two queued as with four, and each one fewer saves
// 1.2 MB at 640 x 480), and of large pictures only as many as fit the byte
// budget (at least two).
constexpr std::size_t kFrameQueueCapacity = 2;
constexpr std::size_t kFrameQueueBytes = 64u << 20;
// Pictures' images kept for reuse: every image of a playback is one of the
// queue's, the one shown, the one being decoded, the last one decoded, or one
// of these.
constexpr std::size_t kSparePictures = 1;
// The sound decoder waits until the ring has this much room (in samples), so
// that it wakes for a good stretch of work rather than for every period.
constexpr std::size_t kSampleRingRoom = kSampleRingFrames;  // half the ring
// The demuxer reads on while a stream has fewer packets than this waiting...
constexpr std::size_t kEnoughPackets = 16;
// ...and, above this many bytes in all, only to feed a stream that has none.
constexpr std::size_t kPacketBytesLimit = 64u << 20;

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
        wakeAll();
    }
    void wakeAll() {
        for (std::condition_variable* c : {&demuxerWake, &audioWake, &videoWake, &voiceWake, &ownerWake})
            c->notify_all();
    }

    // Under the lock: an image to decode the next picture into, and one given
    // back. The last picture decoded is never among the spare ones: its pixels
    // are the previous picture's for the decoder, which reads them while it
    // decodes the next one outside the lock. Wherever that picture is (queued,
    // on display, dropped as late), it is kept as it is until the next one has
    // been decoded and queued (pictureDecoded()); only then does it become
    // spare. Each of the other places only moves an image, whose pixels stay
    // where they are, and the owner never writes into one.
    Image takeSpare() {
        if (spare.empty()) return {};
        Image image = std::move(spare.back());
        spare.pop_back();
        return image;
    }
    void giveBack(Image image) {
        if (image.empty()) return;
        if (image.pixels().data() == lastDecoded) {
            keptPrevious = std::move(image);
            return;
        }
        if (spare.size() < kSparePictures) spare.push_back(std::move(image));
    }
    // Under the lock, as `image` (just decoded) is queued.
    void pictureDecoded(const Image& image) {
        lastDecoded = image.pixels().data();
        Image before = std::move(keptPrevious);
        keptPrevious = Image();
        giveBack(std::move(before));
    }
    // Under the lock: the picture decoder waits for room and pictures are
    // overtaken by the position (so that dropping them makes room).
    bool overtaken() const { return frames.full() && frames.overtaken(position()); }

    const bool deterministic;
    const bool hasAudio;
    const bool hasVideo;
    std::mutex mutex;
    std::condition_variable demuxerWake;  // room in a packet queue
    std::condition_variable audioWake;    // sound packets, room in the ring
    std::condition_variable videoWake;    // picture packets, room in the frame queue
    std::condition_variable voiceWake;    // samples, pictures, play and hold (exact mode)
    std::condition_variable ownerWake;    // pictures, samples, the ends of the streams (exact mode)
    bool aborted = false;
    // The owner's command: the voice takes sound only while this is set.
    bool playing = false;

    PacketQueue audioPackets;
    PacketQueue videoPackets;
    bool packetsEnded = false;  // the demuxer has read the whole file (or gave up)

    SampleRing samples{kSampleRingFrames};
    bool audioDecoded = false;  // every sample of the sound track is in `samples` or taken
    bool audioWaitsForRoom = false;  // the sound decoder sleeps until the ring is half empty
    std::uint64_t framesPulled = 0;
    bool voiceEnded = false;  // the voice has given its last sample

    FrameQueue frames{kFrameQueueCapacity, kFrameQueueBytes};
    std::vector<Image> spare;
    const Pixel* lastDecoded = nullptr;  // the pixels of the last picture decoded
    Image keptPrevious;                  // that picture, when given back before the next one is decoded
    bool videoDecoded = false;  // every picture is in `frames` or taken
    Duration videoEnd{0};       // when the last picture's time is over (known once decoded)

    Duration clockPosition{0};  // the owner's clock, for media without sound
};

}  // namespace platform::video
