#pragma once
// The packets of one stream, read by the demuxer and waiting for their
// decoder. Not synchronised itself: the playback state's lock guards it.
#include <cstddef>
#include <deque>

#include "platform/video/media_source.h"

namespace platform::video {

class PacketQueue {
public:
    void push(Packet packet) {
        bytes_ += packet.memory;
        packets_.push_back(std::move(packet));
    }
    Packet pop() {
        Packet packet = std::move(packets_.front());
        packets_.pop_front();
        bytes_ -= packet.memory;
        return packet;
    }
    bool empty() const { return packets_.empty(); }
    std::size_t size() const { return packets_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    std::deque<Packet> packets_;
    std::size_t bytes_ = 0;
};

}  // namespace platform::video
