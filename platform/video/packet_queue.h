#pragma once
// The compressed packets of one stream, read by the demuxer and waiting for
// their decoder. Not synchronised itself: the playback state's lock guards it.
#include <algorithm>
#include <cstddef>
#include <deque>

#include "platform/video/ffmpeg_handles.h"

namespace platform::video {

class PacketQueue {
public:
    // The memory a packet holds: its buffer, which the demuxer sizes by what
    // the file claims and which may be far larger than the data read.
    static std::size_t bytesOf(const AVPacket& packet) {
        return packet.buf ? packet.buf->size : static_cast<std::size_t>(std::max(packet.size, 0));
    }

    void push(ff::Packet packet) {
        bytes_ += bytesOf(*packet);
        packets_.push_back(std::move(packet));
    }
    ff::Packet pop() {
        ff::Packet packet = std::move(packets_.front());
        packets_.pop_front();
        bytes_ -= bytesOf(*packet);
        return packet;
    }
    bool empty() const { return packets_.empty(); }
    std::size_t size() const { return packets_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    std::deque<ff::Packet> packets_;
    std::size_t bytes_ = 0;
};

}  // namespace platform::video
