/*
 * Chooses a reader from the first 12 bytes of the file, whatever its name. AVI and WAVE files go
 * to the engine's own readers first, and FFmpeg is tried only when those give no source. Other
 * content is refused as corrupt.
 */
#include "platform/video/media_opener.h"

#include <cstring>

#include "platform/video/avi_source.h"
#include "platform/video/ffmpeg/ffmpeg_source.h"
#include "platform/video/media_errors.h"
#include "platform/video/wave_source.h"

namespace platform::video {

namespace {

std::atomic<bool> allowed{true};

// Bytes 4 to 7 hold the RIFF size and are not compared. The form must have four characters, hence
// the space in "AVI ".
bool riffOf(const std::uint8_t (&head)[12], const char* form) {
    return std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, form, 4) == 0;
}

}  // namespace

bool ffmpegAllowed() { return allowed; }

void setFfmpegAllowed(bool value) { allowed = value; }

MediaSource openMediaSource(const std::filesystem::path& path, const std::atomic<bool>& interrupt,
                            bool ffmpegWanted) {
    avi::FileReader file(path);
    std::uint8_t head[12] = {};
    if (!file.read(0, head)) throw media_errors::corrupt(path);
    // Read once, so a change of the setting during opening does not affect this file.
    const bool ffmpeg = ffmpegWanted && ffmpegAllowed();
    if (riffOf(head, "AVI ")) {
        // The reader is moved away here, so this branch must not use file again; FFmpeg opens the
        // path itself.
        AviOpening opening = openAvi(std::move(file));
        if (opening.source) return std::move(*opening.source);
        if (ffmpeg && ffmpeg::available()) return ffmpeg::open(path, interrupt);
        throw media_errors::needsFfmpeg(path, opening.foreignFormat);
    }
    if (riffOf(head, "WAVE")) {
        try {
            return openWave(file);
        } catch (const Error&) {
            // An encoding the wave reader does not decode may be FFmpeg's.
            if (!(ffmpeg && ffmpeg::available())) throw media_errors::corrupt(path);
        }
        return ffmpeg::open(path, interrupt);
    }
    throw media_errors::corrupt(path);
}

}  // namespace platform::video
