#pragma once
// What the palettised decoders (MS Video-1 8-bit, MS RLE, Cinepak 8-bit)
// share: a frame is decoded as palette indices against the last good frame's
// and written through the palette at the same time; an empty chunk repeats
// the last good frame through the current palette; a damaged frame leaves the
// last good one as it was; a palette change recolours what later frames keep.
#include <cstdint>
#include <span>

#include "platform/video/codecs/block_targets.h"
#include "platform/video/codecs/video_codec.h"

namespace platform::video::codecs {

class PalettisedCodec : public VideoCodec {
public:
    explicit PalettisedCodec(const PictureFormat& format);

    bool decode(std::span<const std::uint8_t> chunk, std::span<const Pixel> previous, Image& into) final;
    void changePalette(int first, std::span<const Pixel> entries) final;

protected:
    int width() const { return width_; }
    int height() const { return height_; }

private:
    // Decodes the indices of a chunk that is not empty into `target`, every
    // pixel of the picture put or kept; false when the chunk is damaged.
    virtual bool decodeIndices(std::span<const std::uint8_t> chunk, IndexTarget& target) = 0;

    int width_, height_;
    Palette palette_;
    IndexPlanes planes_;
};

}  // namespace platform::video::codecs
