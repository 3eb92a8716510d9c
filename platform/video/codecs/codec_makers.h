#pragma once
// The decoder of each format, made by the factory. Each returns nullptr when
// the format's header names a variant it does not decode.
#include <memory>

#include "platform/video/codecs/video_codec.h"

namespace platform::video::codecs {

std::unique_ptr<VideoCodec> makeDibCodec(const PictureFormat& format);
std::unique_ptr<VideoCodec> makeMsVideo1Codec(const PictureFormat& format);
std::unique_ptr<VideoCodec> makeMsRleCodec(const PictureFormat& format);
std::unique_ptr<VideoCodec> makeCinepakCodec(const PictureFormat& format);

}  // namespace platform::video::codecs
