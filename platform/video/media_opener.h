#pragma once
// Opens a media file as the source of a playback: an AVI or a WAVE by its
// first bytes, played by our own engine, or by FFmpeg's libraries when a
// stream's format is one only they decode.
#include <atomic>
#include <filesystem>

#include "platform/video/media_source.h"

namespace platform::video {

// Throws platform::Error (Polish, naming the file) when the file is missing,
// unreadable, damaged, neither AVI nor WAVE, holds nothing to play, or
// needs FFmpeg's libraries while they are not there (or not allowed). The
// FFmpeg path watches `interrupt` and keeps a reference to it.
MediaSource openMediaSource(const std::filesystem::path& path, const std::atomic<bool>& interrupt,
                            bool ffmpegAllowed);

// Whether FFmpeg's libraries may be used: not after setFfmpegAllowed(false),
// with which the tests play as if they were not installed.
bool ffmpegAllowed();
void setFfmpegAllowed(bool allowed);

}  // namespace platform::video
