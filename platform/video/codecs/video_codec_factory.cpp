// The decoder for a stream's picture format, chosen by the format chunk's
// compression code.
#include "platform/video/codecs/codec_makers.h"

namespace platform::video::codecs {

namespace {

bool isMsVideo1(std::uint32_t code) {
    return code == fourcc("CRAM") || code == fourcc("cram") || code == fourcc("MSVC") || code == fourcc("msvc") ||
           code == fourcc("WHAM") || code == fourcc("wham");
}

bool isCinepak(std::uint32_t code) { return code == fourcc("cvid") || code == fourcc("CVID"); }

}  // namespace

std::unique_ptr<VideoCodec> makeVideoCodec(const PictureFormat& format) {
    const std::uint32_t code = format.compression;
    if (code == 0 || code == 3) return makeDibCodec(format);
    if (code == 1 || code == 2) return makeMsRleCodec(format);
    if (isMsVideo1(code)) return makeMsVideo1Codec(format);
    if (isCinepak(code)) return makeCinepakCodec(format);
    return nullptr;
}

}  // namespace platform::video::codecs
