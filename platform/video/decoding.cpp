#include "platform/video/decoding.h"

namespace platform::video {

bool decodeStream(AVCodecContext& codec, PlaybackState& s, PacketQueue& queue,
                  const std::function<bool(AVFrame&)>& frameDecoded) {
    ff::Frame frame = ff::makeFrame();
    for (;;) {
        ff::Packet packet;
        {
            std::unique_lock lock(s.mutex);
            s.changed.wait(lock, [&] { return s.aborted || !queue.empty() || s.packetsEnded; });
            if (s.aborted) return false;
            if (!queue.empty()) packet = queue.pop();
        }
        s.changed.notify_all();  // the demuxer may read again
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
