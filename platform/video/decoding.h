#pragma once
// The loop both decoder threads share: take the stream's packets from its
// queue, feed the decoder, hand each decoded frame on, and drain the decoder
// at the end of the file. A packet the decoder refuses (damaged data) is
// skipped; decoding goes on with the next.
#include <functional>

#include "platform/video/ffmpeg_handles.h"
#include "platform/video/playback_state.h"

namespace platform::video {

// Calls `frameDecoded` for each frame; it returns false to stop (aborted).
// Returns false if the state was aborted, true when the stream has ended.
// The thread waits for packets on `wake`.
bool decodeStream(AVCodecContext& codec, PlaybackState& state, PacketQueue& queue, std::condition_variable& wake,
                  const std::function<bool(AVFrame&)>& frameDecoded);

}  // namespace platform::video
