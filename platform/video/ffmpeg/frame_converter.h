#pragma once
// Converts decoded pictures of any pixel format (palettised ones included) to
// the program's opaque 0xAARRGGBB images, at the picture's own size, in one
// pass: palettised pictures through their palette made opaque, the others by
// swscale, which writes the alpha of formats without one as opaque. An image
// of the right size given to it is written over, not made anew.
#include "platform/graphics/image.h"
#include "platform/video/ffmpeg/ffmpeg_handles.h"

namespace platform::video::ffmpeg {

class FrameConverter {
public:
    // Writes the picture into `into` (reused when it has the picture's size);
    // false when it cannot be converted (no size, a size beyond
    // kMaxFrameSide, an unknown format), `into` then undefined.
    bool convert(const AVFrame& frame, Image& into);

private:
    ff::Scaler context_;
};

}  // namespace platform::video::ffmpeg
