// The format chunk of a picture stream: BITMAPINFOHEADER (40 bytes) or one of
// its longer versions (52, 56, 108, 124 bytes), then the bit-field masks or
// the colour table.
#include <cstdint>
#include <cstdlib>

#include "platform/video/codecs/codec_support.h"
#include "platform/video/codecs/video_codec.h"

namespace platform::video::codecs {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int64_t kMaxSide = 8192;
constexpr std::int64_t kMaxPixels = std::int64_t{3840} * 2160;
constexpr std::uint32_t kBitFields = 3;

}  // namespace

std::optional<PictureFormat> readPictureFormat(std::span<const std::uint8_t> chunk, std::uint32_t handler) {
    if (chunk.size() < kInfoHeaderSize) return std::nullopt;
    const std::uint8_t* p = chunk.data();
    const std::uint32_t headerSize = le32(p);
    if (headerSize < kInfoHeaderSize || headerSize > chunk.size()) return std::nullopt;

    const std::int64_t width = static_cast<std::int32_t>(le32(p + 4));
    const std::int64_t storedHeight = static_cast<std::int32_t>(le32(p + 8));
    const std::int64_t height = std::llabs(storedHeight);
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
        return std::nullopt;
    const int bitCount = le16(p + 14);
    if (bitCount < 1 || bitCount > 32) return std::nullopt;

    PictureFormat format;
    format.compression = le32(p + 16);
    format.handler = handler;
    format.width = static_cast<int>(width);
    format.height = static_cast<int>(height);
    format.topDown = storedHeight < 0;
    format.bitCount = bitCount;

    if (format.compression == kBitFields) {
        // The masks end the longer headers; after the plain one they follow it.
        const std::size_t at = headerSize >= kInfoHeaderSize + 12 ? kInfoHeaderSize : headerSize;
        if (chunk.size() - at < 12) return std::nullopt;
        format.redMask = le32(p + at);
        format.greenMask = le32(p + at + 4);
        format.blueMask = le32(p + at + 8);
    } else if (bitCount <= 8) {
        // Entries used: biClrUsed, 0 meaning all; as many as the chunk holds.
        const std::uint32_t clrUsed = le32(p + 32);
        const std::size_t most = std::size_t{1} << bitCount;
        std::size_t count = clrUsed == 0 || clrUsed > most ? most : clrUsed;
        count = std::min(count, (chunk.size() - headerSize) / 4);
        format.palette.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* q = p + headerSize + 4 * i;
            format.palette.push_back(rgb(q[2], q[1], q[0]));
        }
    }
    return format;
}

}  // namespace platform::video::codecs
