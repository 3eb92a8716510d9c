#pragma once
// Decoded pictures waiting to be shown, in presentation order, each with the
// position at which it is due. Not synchronised itself: the playback state's
// lock guards it.
#include <cstddef>
#include <deque>

#include "platform/graphics/image.h"
#include "platform/time.h"

namespace platform::video {

struct VideoFrame {
    Image image;
    Duration due{0};
};

// Holds at most `capacity` pictures, and fewer when they are large: past
// `byteBudget` bytes of pixels it is full, though never below two pictures.
class FrameQueue {
public:
    FrameQueue(std::size_t capacity, std::size_t byteBudget)
        : capacity_(capacity < 2 ? 2 : capacity), byteBudget_(byteBudget) {}

    bool empty() const { return frames_.empty(); }
    bool full() const { return frames_.size() >= capacity_ || (frames_.size() >= 2 && bytes_ >= byteBudget_); }
    std::size_t size() const { return frames_.size(); }
    const VideoFrame& front() const { return frames_.front(); }
    const VideoFrame& back() const { return frames_.back(); }
    void push(VideoFrame frame) {
        bytes_ += bytesOf(frame);
        frames_.push_back(std::move(frame));
    }
    VideoFrame pop() {
        VideoFrame frame = std::move(frames_.front());
        frames_.pop_front();
        bytes_ -= bytesOf(frame);
        return frame;
    }
    // Drops the pictures that can never be shown any more: those followed by a
    // picture that is itself already due at `position`; their images go to `spare`.
    template <class Spare>
    void dropLate(Duration position, Spare&& spare) {
        while (frames_.size() >= 2 && frames_[1].due <= position) spare(std::move(pop().image));
    }
    void dropLate(Duration position) {
        dropLate(position, [](Image) {});
    }
    // True when dropLate would drop a picture.
    bool overtaken(Duration position) const { return frames_.size() >= 2 && frames_[1].due <= position; }

private:
    static std::size_t bytesOf(const VideoFrame& frame) { return frame.image.pixels().size_bytes(); }

    std::size_t capacity_;
    std::size_t byteBudget_;
    std::size_t bytes_ = 0;
    std::deque<VideoFrame> frames_;
};

}  // namespace platform::video
