#include "platform/video/audio_decoder.h"

#include <algorithm>
#include <span>

#include "platform/video/packet_wait.h"

namespace platform::video {

namespace {

// Moves `samples` into the ring as room appears; false when aborted.
bool deliver(PlaybackState& s, std::span<const float> samples) {
    while (!samples.empty()) {
        {
            std::unique_lock lock(s.mutex);
            // The ring is filled up whole; once full, the decoder sleeps until
            // the mixer has taken half of it.
            if (s.samples.space() < 2) {
                s.audioWaitsForRoom = true;
                s.ownerWake.notify_one();
                s.audioWake.wait(lock, [&] { return s.aborted || s.samples.space() >= kSampleRingRoom; });
                s.audioWaitsForRoom = false;
            }
            if (s.aborted) return false;
            samples = samples.subspan(s.samples.write(samples));
        }
        s.voiceWake.notify_one();
        s.ownerWake.notify_one();
    }
    return true;
}

}  // namespace

void runAudioDecoder(SoundDecoder& decoder, PlaybackState& s) {
    try {
        const SoundDecoder::Take take = [&](std::span<const float> piece) { return deliver(s, piece); };
        bool aborted = false;
        for (;;) {
            std::optional<Packet> packet = waitForPacket(s, s.audioPackets, s.audioWake, aborted);
            if (!packet) break;
            if (!decoder.decode(*packet, take)) {
                aborted = true;
                break;
            }
        }
        if (!aborted) decoder.flush(take);
    } catch (...) {
        // Out of memory: the sound track ends here.
    }
    {
        std::lock_guard lock(s.mutex);
        s.audioDecoded = true;
    }
    s.voiceWake.notify_one();
    s.ownerWake.notify_one();
}

}  // namespace platform::video
