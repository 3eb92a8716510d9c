#pragma once
// The engine of our own for AVI files: the AVI reader, our picture decoders
// and our sound decoding, as the steps of a media source.
#include <optional>
#include <string>

#include "platform/video/avi/file_reader.h"
#include "platform/video/media_source.h"

namespace platform::video {

struct AviOpening {
    std::optional<MediaSource> source;
    // Set instead of a source when a stream that would play is in a format
    // we do not decode: the format's name in words.
    std::string foreignFormat;
};

// Opens `file` (an AVI by its first bytes). Throws media_errors::corrupt when
// its headers are damaged, media_errors::noStream when it holds no stream
// that can be played.
AviOpening openAvi(avi::FileReader file);

}  // namespace platform::video
