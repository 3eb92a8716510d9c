/*
 * Runs the frame step that palettised decoders share: check the size, repeat or decode, and accept
 * the new indices only once decodeIndices has succeeded.
 */
#include "platform/video/codecs/palettised_codec.h"

namespace platform::video::codecs {

PalettisedCodec::PalettisedCodec(const PictureFormat& format)
    : width_(format.width), height_(format.height), palette_(format.palette), planes_(format.width, format.height) {}

bool PalettisedCodec::decode(std::span<const std::uint8_t> chunk, std::span<const Pixel>, Image& into) {
    if (into.width() != width_ || into.height() != height_) return false;
    if (chunk.empty()) {
        // The palette may have changed since the last frame, so a repeat renders the indices
        // again.
        renderIndices(planes_, palette_, into);
        return true;
    }
    IndexTarget target(planes_, palette_, into);
    if (!decodeIndices(chunk, target)) return false;
    planes_.accept();
    return true;
}

void PalettisedCodec::changePalette(int first, std::span<const Pixel> entries) { palette_.change(first, entries); }

}  // namespace platform::video::codecs
