// The FFmpeg path compiled out (a build without FFmpeg's headers): no file
// plays through it.
#include "platform/video/ffmpeg/ffmpeg_source.h"

#include <stdexcept>

namespace platform::video::ffmpeg {

bool available() { return false; }

MediaSource open(const std::filesystem::path&, const std::atomic<bool>&) {
    throw std::logic_error("FFmpeg path compiled out");
}

}  // namespace platform::video::ffmpeg
