#include "platform/video/demuxer.h"

namespace platform::video {

namespace {

// Over the byte limit with one stream starving: the oldest packet of the
// other stream goes, so that a badly interleaved file cannot hold playback up
// for good nor fill the memory.
void makeRoom(PlaybackState& s) {
    if (s.packetBytes() < kPacketBytesLimit) return;
    PacketQueue& fuller = s.audioPackets.bytes() >= s.videoPackets.bytes() ? s.audioPackets : s.videoPackets;
    if (!fuller.empty()) fuller.pop();
}

}  // namespace

void runDemuxer(PacketReader& reader, PlaybackState& s) {
    try {
        for (;;) {
            {
                std::unique_lock lock(s.mutex);
                s.demuxerWake.wait(lock, [&] { return s.aborted || s.wantsPackets(); });
                if (s.aborted) break;
                makeRoom(s);
            }
            std::optional<Packet> packet = reader.next();
            if (!packet) break;
            std::condition_variable* decoder = nullptr;
            {
                std::lock_guard lock(s.mutex);
                if (packet->isSound() && s.audioNeedsPackets()) {
                    s.audioPackets.push(std::move(*packet));
                    decoder = &s.audioWake;
                } else if (!packet->isSound() && s.videoNeedsPackets()) {
                    s.videoPackets.push(std::move(*packet));
                    decoder = &s.videoWake;
                }
            }
            if (decoder) decoder->notify_one();
        }
    } catch (...) {
        // Out of memory, a read error: treated as the end of the file.
    }
    {
        std::lock_guard lock(s.mutex);
        s.packetsEnded = true;
    }
    s.audioWake.notify_one();
    s.videoWake.notify_one();
}

}  // namespace platform::video
