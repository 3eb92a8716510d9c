#pragma once
// An opened media file: its container, the sound and picture streams chosen
// for playback and a decoder opened for each. Opening checks everything the
// player later relies on and raises platform::Error, with a Polish message
// naming the file, when the file cannot be played.
#include <atomic>
#include <cstdint>
#include <filesystem>

#include "platform/time.h"
#include "platform/video/ffmpeg/ffmpeg_handles.h"
#include "platform/video/media_limits.h"

namespace platform::video::ffmpeg {

struct MediaFile {
    // Opens `path` as an AVI video (with or without sound) or a WAVE sound.
    // `interrupt` aborts reading from the file once it is set.
    static MediaFile open(const std::filesystem::path& path, const std::atomic<bool>& interrupt);

    bool hasAudio() const { return audioStream >= 0; }
    bool hasVideo() const { return videoStream >= 0; }
    // A timestamp of the picture stream as a position from the start of the media.
    Duration videoTime(std::int64_t timestamp) const;
    // A duration in the picture stream's time base.
    Duration videoDuration(std::int64_t duration) const;

    ff::FormatContext format;
    int audioStream = -1;
    int videoStream = -1;
    ff::CodecContext audioCodec;
    ff::CodecContext videoCodec;
    int width = 0;
    int height = 0;
    // How long one picture stays when the stream gives no duration of its own.
    Duration frameDuration{0};
    Duration length{0};
};

}  // namespace platform::video::ffmpeg
