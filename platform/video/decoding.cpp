#include "platform/video/decoding.h"

namespace platform::video {

bool decodeStream(AVCodecContext& codec, PlaybackState& s, PacketQueue& queue, std::condition_variable& wake,
                  const std::function<bool(AVFrame&)>& frameDecoded) {
    ff::Frame frame = ff::makeFrame();
    for (;;) {
        ff::Packet packet;
        bool lowOnPackets = false;
        {
            std::unique_lock lock(s.mutex);
            wake.wait(lock, [&] { return s.aborted || !queue.empty() || s.packetsEnded; });
            if (s.aborted) return false;
            if (!queue.empty()) packet = queue.pop();
            // The demuxer reads on once a queue is down to half.
            lowOnPackets = queue.size() <= kEnoughPackets / 2;
        }
        if (lowOnPackets) s.demuxerWake.notify_one();
        const bool draining = !packet;
        // A null packet starts draining the decoder.
        avcodec_send_packet(&codec, packet.get());
        for (;;) {
            const int received = avcodec_receive_frame(&codec, frame.get());
            if (received < 0) break;  // needs more input, drained, or damaged data
            const bool goOn = frameDecoded(*frame);
            av_frame_unref(frame.get());
            if (!goOn) return false;
        }
        if (draining) return true;
    }
}

}  // namespace platform::video
