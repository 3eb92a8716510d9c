/*
 * Takes one packet under the state's lock and notifies the demuxer after releasing it, so that the
 * woken thread need not wait for this one.
 */
#include "platform/video/packet_wait.h"

namespace platform::video {

std::optional<Packet> waitForPacket(PlaybackState& s, PacketQueue& queue, std::condition_variable& wake,
                                    bool& aborted) {
    std::optional<Packet> packet;
    bool lowOnPackets = false;
    {
        std::unique_lock lock(s.mutex);
        wake.wait(lock, [&] { return s.aborted || !queue.empty() || s.packetsEnded; });
        aborted = s.aborted;
        if (aborted) return std::nullopt;
        // Packets left after the file's end still come out; only then is the result empty.
        if (!queue.empty()) packet = queue.pop();
        // The demuxer reads on once a queue is down to half.
        lowOnPackets = queue.size() <= kEnoughPackets / 2;
    }
    if (lowOnPackets) s.demuxerWake.notify_one();
    return packet;
}

}  // namespace platform::video
