#include "platform/video/ffmpeg/frame_converter.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <cstring>
#include <vector>

#include "platform/video/ffmpeg/media_file.h"

namespace platform::video::ffmpeg {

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

// A picture of 15-bit pixels (MS Video 1's), each channel widened from 5
// bits to 8 by repeating its top bits, opaque. Written so that the compiler
// turns it into vector code.
void convertRgb555(const AVFrame& frame, Image& into) {
    const auto width = static_cast<std::size_t>(frame.width);
    std::vector<std::uint16_t> row(width);
    for (int y = 0; y < frame.height; ++y) {
        std::memcpy(row.data(), frame.data[0] + static_cast<std::ptrdiff_t>(y) * frame.linesize[0], width * 2);
        Pixel* out = into.row(y).data();
        const std::uint16_t* in = row.data();
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t v = in[x];
            const std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            out[x] = 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
        }
    }
}

}  // namespace

bool FrameConverter::convert(const AVFrame& frame, Image& into) {
    if (frame.width <= 0 || frame.height <= 0 || frame.width > kMaxFrameSide || frame.height > kMaxFrameSide ||
        static_cast<std::int64_t>(frame.width) * frame.height > kMaxFramePixels || frame.format < 0)
        return false;
    const auto format = static_cast<AVPixelFormat>(frame.format);
    const AVPixFmtDescriptor* descriptor = ff::loaded().av_pix_fmt_desc_get(format);
    if (!descriptor) return false;
    if (into.width() != frame.width || into.height() != frame.height) into = Image(frame.width, frame.height);
    if (format == AV_PIX_FMT_PAL8) {
        if (!frame.data[0] || !frame.data[1]) return false;
        convertPalettised(frame, into);
        return true;
    }
    if (format == AV_PIX_FMT_RGB555LE && frame.data[0] && frame.linesize[0] >= 2 * frame.width) {
        convertRgb555(frame, into);
        return true;
    }
    // A cached context is kept while the pictures keep their size and format.
    SwsContext* context = ff::loaded().sws_getCachedContext(context_.release(), frame.width, frame.height, format, frame.width,
                                               frame.height, AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr,
                                               nullptr);
    context_.reset(context);
    if (!context) return false;
    std::uint8_t* target[4] = {reinterpret_cast<std::uint8_t*>(into.pixels().data()), nullptr, nullptr, nullptr};
    const int stride[4] = {frame.width * 4, 0, 0, 0};
    if (ff::loaded().sws_scale(context, frame.data, frame.linesize, 0, frame.height, target, stride) != frame.height) return false;
    // Video is opaque: only a format with alpha of its own needs it set after.
    if (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA)
        for (Pixel& p : into.pixels()) p |= 0xFF000000u;
    return true;
}

}  // namespace platform::video::ffmpeg
