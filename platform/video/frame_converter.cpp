#include "platform/video/frame_converter.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <cstring>

#include "platform/video/media_file.h"

namespace platform::video {

namespace {

// A palettised picture: each index through the palette (AVFrame's data[1],
// 256 entries of 0xAARRGGBB), made opaque, whatever the palette says of alpha.
void convertPalettised(const AVFrame& frame, Image& into) {
    Pixel palette[256];
    std::memcpy(palette, frame.data[1], sizeof palette);
    for (Pixel& p : palette) p |= 0xFF000000u;
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* in = frame.data[0] + static_cast<std::ptrdiff_t>(y) * frame.linesize[0];
        const std::span<Pixel> out = into.row(y);
        for (int x = 0; x < frame.width; ++x) out[static_cast<std::size_t>(x)] = palette[in[x]];
    }
}

}  // namespace

bool FrameConverter::convert(const AVFrame& frame, Image& into) {
    if (frame.width <= 0 || frame.height <= 0 || frame.width > kMaxFrameSide || frame.height > kMaxFrameSide ||
        frame.format < 0)
        return false;
    const auto format = static_cast<AVPixelFormat>(frame.format);
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    if (!descriptor) return false;
    if (into.width() != frame.width || into.height() != frame.height) into = Image(frame.width, frame.height);
    if (format == AV_PIX_FMT_PAL8) {
        if (!frame.data[0] || !frame.data[1]) return false;
        convertPalettised(frame, into);
        return true;
    }
    // A cached context is kept while the pictures keep their size and format.
    SwsContext* context = sws_getCachedContext(context_.release(), frame.width, frame.height, format, frame.width,
                                               frame.height, AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr,
                                               nullptr);
    context_.reset(context);
    if (!context) return false;
    std::uint8_t* target[4] = {reinterpret_cast<std::uint8_t*>(into.pixels().data()), nullptr, nullptr, nullptr};
    const int stride[4] = {frame.width * 4, 0, 0, 0};
    if (sws_scale(context, frame.data, frame.linesize, 0, frame.height, target, stride) != frame.height) return false;
    // Video is opaque: only a format with alpha of its own needs it set after.
    if (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA)
        for (Pixel& p : into.pixels()) p |= 0xFF000000u;
    return true;
}

}  // namespace platform::video
