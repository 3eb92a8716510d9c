#pragma once
// Converts decoded pictures of any pixel format (palettised ones included) to
// the program's opaque 0xAARRGGBB images, at the picture's own size.
#include "platform/graphics/image.h"
#include "platform/video/ffmpeg_handles.h"

namespace platform::video {

class FrameConverter {
public:
    // The picture as an image; an empty image when it cannot be converted
    // (no size, a size beyond kMaxFrameSide, an unknown format).
    Image convert(const AVFrame& frame);

private:
    ff::Scaler context_;
};

}  // namespace platform::video
