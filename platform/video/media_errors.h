#pragma once
// The errors the media engine raises when a file cannot be played, each a
// platform::Error with a Polish message naming the file.
#include <filesystem>
#include <string_view>

#include "platform/error.h"

namespace platform::video::media_errors {

Error missing(const std::filesystem::path& path);
Error unreadable(const std::filesystem::path& path);
// Damaged, or neither an AVI video nor a WAVE sound.
Error corrupt(const std::filesystem::path& path);
// Holds no picture or sound stream that can be played.
Error noStream(const std::filesystem::path& path);
// Needs a decoder of FFmpeg's libraries, which are not installed: names the
// format and the packages that play it (in a build without the FFmpeg path,
// the format alone).
Error needsFfmpeg(const std::filesystem::path& path, std::string_view formatName);

// The command that installs FFmpeg's libraries that the engine loads.
inline constexpr std::string_view kFfmpegInstallCommand =
    "sudo apt install libavcodec59 libavformat59 libswscale6 libswresample4";

}  // namespace platform::video::media_errors
