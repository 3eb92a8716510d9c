#pragma once
// The sound decoder thread's work: decodes the sound packets into samples at
// the mixer's rate and keeps the sample ring filled ahead of the voice.
#include "platform/video/media_source.h"
#include "platform/video/playback_state.h"

namespace platform::video {

void runAudioDecoder(SoundDecoder& decoder, PlaybackState& state);

}  // namespace platform::video
