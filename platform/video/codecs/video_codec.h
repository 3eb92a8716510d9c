#pragma once
// The picture decoders of our own, one per format an AVI file of the period
// carries: MS Video-1, MS RLE, Cinepak and uncompressed DIB. Each decodes a
// frame's chunk straight into the desktop's pixels (0xAARRGGBB, opaque, rows
// top to bottom) of a picture of the stream's size, writing each pixel once.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/image.h"

namespace platform::video::codecs {

// A FourCC as the file stores it: the first character in the lowest byte.
constexpr std::uint32_t fourcc(const char (&code)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

// What the picture stream's format chunk (a BITMAPINFOHEADER and what follows
// it) and its stream header say of the pictures.
struct PictureFormat {
    std::uint32_t compression = 0;  // biCompression: 0 (RGB), 1 (RLE8), 2 (RLE4), 3 (bit fields) or a FourCC
    std::uint32_t handler = 0;      // the stream header's fccHandler (may be 0)
    int width = 0;
    int height = 0;                 // always positive here
    bool topDown = false;           // biHeight was negative
    int bitCount = 0;
    // The colour table after the header (8 bits and fewer), opaque; may be
    // shorter than 1 << bitCount.
    std::vector<Pixel> palette;
    // biCompression 3: the red, green and blue masks.
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0;
};

// Reads the format chunk ('strf') of a picture stream: a BITMAPINFOHEADER or
// a larger version of it, then bit-field masks or a colour table. Nothing
// when it is too short or its sizes are out of range (no side above 8192
// pixels, no picture above 3840 x 2160 pixels).
std::optional<PictureFormat> readPictureFormat(std::span<const std::uint8_t> formatChunk, std::uint32_t handler);

class VideoCodec {
public:
    virtual ~VideoCodec() = default;
    // Decodes the chunk of one frame into `into`, which has the stream's size.
    // `previous` holds the pixels of the picture this decoder gave last (empty
    // before the first): a format whose frames build on the one before takes
    // the pixels that a frame leaves as they were from there. (The palettised
    // variants keep the last good frame's palette indices themselves, so that
    // a palette change recolours the pixels a frame keeps; they ignore it.)
    // An empty chunk repeats the previous picture. Returns false when the
    // chunk is damaged (its data ends inside a block, a run leaves the
    // picture, ...) or `into` is not of the stream's size; `into` is then
    // undefined and the next frame is decoded against the last good one.
    virtual bool decode(std::span<const std::uint8_t> chunk, std::span<const Pixel> previous, Image& into) = 0;
    // A palette change the stream carries ('xxpc'): `entries` from index
    // `first` on, opaque. Formats without a palette ignore it.
    virtual void changePalette(int first, std::span<const Pixel> entries) {
        (void)first;
        (void)entries;
    }
};

// The decoder for the format, or nullptr when it is none of ours (or the
// format's header is not one it can decode: a bit depth it does not have).
std::unique_ptr<VideoCodec> makeVideoCodec(const PictureFormat& format);

// The format's name in words, for messages: "Indeo 5", "MPEG-4 (DivX)", or
// the FourCC itself when it is not known.
std::string pictureFormatName(std::uint32_t compression);

}  // namespace platform::video::codecs
