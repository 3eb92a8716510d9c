#pragma once
// The picture decoder thread's work: decodes the picture packets into the
// pooled pictures and keeps the frame queue filled ahead of the display.
// Pictures that are already overtaken by a later due one are dropped.
#include "platform/video/media_source.h"
#include "platform/video/playback_state.h"

namespace platform::video {

void runVideoDecoder(PictureDecoder& decoder, PlaybackState& state);

}  // namespace platform::video
