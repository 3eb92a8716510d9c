#include "platform/video/video_decoder.h"

#include <algorithm>

#include "platform/video/decoding.h"
#include "platform/video/frame_converter.h"

namespace platform::video {

namespace {

// A picture that claims to stay longer than this has a damaged duration.
constexpr Duration kLongestFrame = std::chrono::seconds(60);

// Queues `frame` as room appears; false when aborted.
bool deliver(PlaybackState& s, VideoFrame frame) {
    {
        std::unique_lock lock(s.mutex);
        for (;;) {
            if (s.aborted) {
                s.giveBack(std::move(frame.image));
                return false;
            }
            s.frames.dropLate(s.position(), [&s](Image image) { s.giveBack(std::move(image)); });
            if (!s.frames.full()) break;
            s.videoWake.wait(lock);
        }
        s.frames.push(std::move(frame));
    }
    s.ownerWake.notify_one();
    s.voiceWake.notify_one();
    return true;
}

}  // namespace

void runVideoDecoder(MediaFile& file, PlaybackState& s) {
    Duration end{0};
    try {
        FrameConverter converter;
        Duration previous{-1};
        decodeStream(*file.videoCodec, s, s.videoPackets, s.videoWake, [&](AVFrame& frame) {
            const std::int64_t stamp = frame.best_effort_timestamp;
            Duration due = stamp == AV_NOPTS_VALUE ? (previous < Duration(0) ? Duration(0) : previous + file.frameDuration)
                                                   : file.videoTime(stamp);
            // Damaged timestamps must not reorder the pictures.
            due = std::max(due, std::max(previous, Duration(0)));
            previous = due;
            Duration lasts = frame.pkt_duration > 0 ? file.videoDuration(frame.pkt_duration) : file.frameDuration;
            lasts = std::clamp(lasts, Duration(0), kLongestFrame);
            end = std::max(end, due + lasts);
            Image image;
            {
                std::lock_guard lock(s.mutex);
                image = s.takeSpare();
            }
            if (!converter.convert(frame, image)) {
                std::lock_guard lock(s.mutex);
                s.giveBack(std::move(image));
                return true;  // not a picture that can be shown: skipped
            }
            return deliver(s, VideoFrame{std::move(image), due});
        });
    } catch (...) {
        // Out of memory: the picture stream ends here.
    }
    {
        std::lock_guard lock(s.mutex);
        s.videoEnd = end;
        s.videoDecoded = true;
    }
    s.ownerWake.notify_one();
    s.voiceWake.notify_one();
}

}  // namespace platform::video
