/*
 * Runs the picture decoder over the packets and hands its pictures to the playback state.
 * runVideoDecoder waits for packets and passes each to the decoder, which takes images from
 * QueueSink and gives them back finished or unused. The state's mutex guards the pool and the
 * queue, while the sink keeps its own timing fields outside it.
 */
#include "platform/video/video_decoder.h"

#include <algorithm>

#include "platform/video/packet_wait.h"

namespace platform::video {

namespace {

// The decoder's pictures come from the state's pool and go to its queue.
class QueueSink final : public PictureSink {
public:
    explicit QueueSink(PlaybackState& s) : s_(s) {}

    Image take() override {
        std::lock_guard lock(s_.mutex);
        return s_.takeSpare();
    }
    void giveBack(Image image) override {
        std::lock_guard lock(s_.mutex);
        s_.giveBack(std::move(image));
    }
    // Queues the picture as room appears; false when aborted.
    bool give(Image image, Duration due, Duration lasts) override {
        // Damaged timings must not reorder the pictures nor overflow.
        due = std::clamp(std::max(due, lastDue_), Duration(0), kLatestTime);
        // Later pictures are raised to this: after one due at 5 s, one marked 3 s is also due at 5
        // s.
        lastDue_ = due;
        end_ = std::max(end_, due + std::max(lasts, Duration(0)));
        {
            std::unique_lock lock(s_.mutex);
            for (;;) {
                // Checked again after each wake, before the queue, so that an abort ends the wait
                // even when there is no room. The state's giveBack is called directly, as the
                // sink's would lock the mutex a second time.
                if (s_.aborted) {
                    s_.giveBack(std::move(image));
                    return false;
                }
                s_.frames.dropLate(s_.position(), [this](Image late) { s_.giveBack(std::move(late)); });
                if (!s_.frames.full()) break;
                s_.videoWake.wait(lock);
            }
            // Has to come before the push, which moves the image away.
            s_.pictureDecoded(image);
            s_.frames.push(VideoFrame{std::move(image), due});
        }
        s_.ownerWake.notify_one();
        s_.voiceWake.notify_one();
        return true;
    }
    void holdUntil(Duration end) override { end_ = std::max(end_, std::min(end, kLatestTime)); }

    Duration end() const { return end_; }

private:
    PlaybackState& s_;
    Duration lastDue_{0};
    Duration end_{0};
};

}  // namespace

void runVideoDecoder(PictureDecoder& decoder, PlaybackState& s) {
    QueueSink sink(s);
    try {
        bool aborted = false;
        for (;;) {
            std::optional<Packet> packet = waitForPacket(s, s.videoPackets, s.videoWake, aborted);
            if (!packet) break;
            if (!decoder.decode(*packet, sink)) {
                aborted = true;
                break;
            }
        }
        if (!aborted) decoder.flush(sink);
    } catch (...) {
        // Out of memory: the picture stream ends here.
    }
    {
        // Reached after a normal end, an abort and an exception alike. Both fields change under
        // one lock, so whoever sees videoDecoded set under it also sees the final videoEnd.
        std::lock_guard lock(s.mutex);
        s.videoEnd = sink.end();
        s.videoDecoded = true;
    }
    s.ownerWake.notify_one();
    s.voiceWake.notify_one();
}

}  // namespace platform::video
