/*
 * Fills a whole picture without new chunk data, either from stored palette indices or from the
 * previous picture's pixels.
 */
#include "platform/video/codecs/codec_support.h"

namespace platform::video::codecs {

void renderIndices(const IndexPlanes& planes, const Palette& palette, Image& into) {
    const std::uint8_t* indices = planes.good();
    std::span<Pixel> out = into.pixels();
    // `into` must match the planes' size, since only its own pixel count bounds the loop.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = palette[indices[i]];
}

void repeatPrevious(std::span<const Pixel> previous, Image& into) {
    std::span<Pixel> out = into.pixels();
    if (previous.size() != out.size()) {
        std::fill(out.begin(), out.end(), colors::black);
    } else if (previous.data() != out.data()) {
        std::copy(previous.begin(), previous.end(), out.begin());
    }
}

}  // namespace platform::video::codecs
