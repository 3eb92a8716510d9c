#pragma once
// The sound decoder thread's work: decodes the sound track, converts it for
// the mixer and keeps the sample ring filled ahead of the voice.
#include "platform/video/media_file.h"
#include "platform/video/playback_state.h"

namespace platform::video {

void runAudioDecoder(MediaFile& file, PlaybackState& state);

}  // namespace platform::video
