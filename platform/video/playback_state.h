#pragma once
// The state of one playback: the packets read, the sound and the pictures
// decoded ahead, the position. The owner's thread reads and decodes (see
// pipeline.h); the mixer's voice takes the sound on the thread that pulls the
// mixer (the audio device's, on the real backend). The lock guards what the
// voice reads or writes: the samples and the position, the owner's command,
// the ends of the streams and the queued pictures (whose due times tell the
// voice how long the silence after the sound track lasts). The rest is the
// owner's alone. The lock is held only to move samples and pictures in or
// out, never while decoding, so that the device's thread never waits for a
// decoder.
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
// Packets are read as a decoder needs them; a stream whose decoder needs none
// just then keeps what is read for it. Above this many bytes in all, the
// oldest packet of the fuller stream goes (a badly interleaved file).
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

    bool audioNeedsPackets() const { return hasAudio && !audioDecoded; }
    bool videoNeedsPackets() const { return hasVideo && !videoDecoded; }
    std::size_t packetBytes() const { return audioPackets.bytes() + videoPackets.bytes(); }

    // Ends the playback: the voice gives nothing more.
    void abort() {
        std::lock_guard lock(mutex);
        aborted = true;
    }

    // An image to decode the next picture into, and one given back. The last
    // picture decoded is never among the spare ones: its pixels are the
    // previous picture's for the decoder, which reads them while it decodes
    // the next one. Wherever that picture is (queued, on display, dropped as
    // late), it is kept as it is until the next one has been decoded and
    // queued (pictureDecoded()); only then does it become spare. Each of the
    // other places only moves an image, whose pixels stay where they are.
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
    // As `image` (just decoded) is queued.
    void pictureDecoded(const Image& image) {
        lastDecoded = image.pixels().data();
        Image before = std::move(keptPrevious);
        keptPrevious = Image();
        giveBack(std::move(before));
    }

    const bool deterministic;
    const bool hasAudio;
    const bool hasVideo;
    std::mutex mutex;
    bool aborted = false;
    // The owner's command: the voice takes sound only while this is set.
    bool playing = false;

    PacketQueue audioPackets;
    PacketQueue videoPackets;
    bool packetsEnded = false;  // the whole file has been read (or a read failed)

    SampleRing samples{kSampleRingFrames};
    bool audioDecoded = false;  // every sample of the sound track is in `samples` or taken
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
