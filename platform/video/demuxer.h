#pragma once
// The demuxer thread's work: reads the source's packets into the queues of
// the two streams, ahead of the decoders but bounded, until the file ends.
#include "platform/video/media_source.h"
#include "platform/video/playback_state.h"

namespace platform::video {

// Runs until the file is read or the state is aborted. A read error counts as
// the end of the file: what was read plays, then playback ends.
void runDemuxer(PacketReader& reader, PlaybackState& state);

}  // namespace platform::video
