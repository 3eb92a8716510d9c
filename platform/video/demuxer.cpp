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

void runDemuxer(MediaFile& file, PlaybackState& s) {
    try {
        for (;;) {
            {
                std::unique_lock lock(s.mutex);
                s.demuxerWake.wait(lock, [&] { return s.aborted || s.wantsPackets(); });
                if (s.aborted) break;
                makeRoom(s);
            }
            ff::Packet packet = ff::makePacket();
            if (av_read_frame(file.format.get(), packet.get()) < 0) break;
            if (PacketQueue::bytesOf(*packet) > static_cast<std::size_t>(kMaxPacketBytes)) continue;
            std::condition_variable* decoder = nullptr;
            {
                std::lock_guard lock(s.mutex);
                if (packet->stream_index == file.audioStream && s.audioNeedsPackets()) {
                    s.audioPackets.push(std::move(packet));
                    decoder = &s.audioWake;
                } else if (packet->stream_index == file.videoStream && s.videoNeedsPackets()) {
                    s.videoPackets.push(std::move(packet));
                    decoder = &s.videoWake;
                }
            }
            if (decoder) decoder->notify_one();
        }
    } catch (...) {
        // Out of memory: treated as the end of the file.
    }
    {
        std::lock_guard lock(s.mutex);
        s.packetsEnded = true;
    }
    s.audioWake.notify_one();
    s.videoWake.notify_one();
}

}  // namespace platform::video
