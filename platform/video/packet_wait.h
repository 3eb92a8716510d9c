#pragma once
// How a decoder thread takes the packets of its stream: waits on `wake`
// until one is queued, the demuxer has read the whole file or playback is
// aborted, and wakes the demuxer once the queue is down to half.
#include <condition_variable>
#include <optional>

#include "platform/video/playback_state.h"

namespace platform::video {

// The next packet; nothing at the end of the stream or when aborted (then
// `aborted` is set).
std::optional<Packet> waitForPacket(PlaybackState& state, PacketQueue& queue, std::condition_variable& wake,
                                    bool& aborted);

}  // namespace platform::video
