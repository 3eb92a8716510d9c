#include "platform/video/frame_converter.h"

#include "platform/video/media_file.h"

namespace platform::video {

Image FrameConverter::convert(const AVFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0 || frame.width > kMaxFrameSide || frame.height > kMaxFrameSide ||
        static_cast<std::int64_t>(frame.width) * frame.height > kMaxFramePixels || frame.format < 0)
        return {};
    const auto format = static_cast<AVPixelFormat>(frame.format);
    // A cached context is kept while the pictures keep their size and format.
    SwsContext* context = sws_getCachedContext(context_.release(), frame.width, frame.height, format, frame.width,
                                               frame.height, AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr,
                                               nullptr);
    context_.reset(context);
    if (!context) return {};
    Image image(frame.width, frame.height);
    std::uint8_t* target[4] = {reinterpret_cast<std::uint8_t*>(image.pixels().data()), nullptr, nullptr, nullptr};
    const int stride[4] = {frame.width * 4, 0, 0, 0};
    if (sws_scale(context, frame.data, frame.linesize, 0, frame.height, target, stride) != frame.height) return {};
    // Video is opaque, whatever the source says of alpha (palettes often say 0).
    for (Pixel& p : image.pixels()) p |= 0xFF000000u;
    return image;
}

}  // namespace platform::video
