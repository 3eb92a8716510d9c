#pragma once
// WAVE sounds as a media source: decoded whole by the program's wave reader
// when opened, then played in stretches through our rate conversion.
#include "platform/video/avi/file_reader.h"
#include "platform/video/media_source.h"

namespace platform::video {

// Opens `file` (a WAVE by its first bytes). Throws platform::Error when the
// wave reader refuses it (damaged, or an encoding it does not decode).
MediaSource openWave(const avi::FileReader& file);

}  // namespace platform::video
