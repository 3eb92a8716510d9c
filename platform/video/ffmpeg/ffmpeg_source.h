#pragma once
// The FFmpeg path: a media source on FFmpeg's libraries, loaded at run time,
// for the files whose formats only they decode.
#include <atomic>
#include <filesystem>

#include "platform/video/media_source.h"

namespace platform::video::ffmpeg {

// True when FFmpeg's libraries could be loaded (they are loaded then).
bool available();

// Opens `path` with FFmpeg; call only when available(). `interrupt` aborts
// reading from the file once set, and must outlive the source. Throws
// platform::Error as our engine does.
MediaSource open(const std::filesystem::path& path, const std::atomic<bool>& interrupt);

}  // namespace platform::video::ffmpeg
