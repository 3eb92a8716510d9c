#pragma once
// PNG pictures read with libpng through a reader of our own: the chunk
// structure is walked and checked against the data before libpng sees a
// byte, and a read past the end fails at once instead of handing libpng
// stale bytes (which made it loop on a truncated file, warning forever).
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "platform/graphics/image.h"

namespace platform::png {

enum class Fault {
    damaged,   // not a PNG, cut short, or a chunk that contradicts the data
    tooLarge,  // larger than the program's picture limits
};

struct FormatError {
    Fault fault;
};

struct Size {
    int width;
    int height;
};

// The picture's size, after the whole chunk structure and the size limits are
// checked, without decoding a pixel. Throws FormatError.
Size size(std::span<const std::byte> data);

// Decodes `data` to 0xAARRGGBB pixels, keeping the picture's transparency.
// Throws FormatError. libpng's warnings go to `warn`, each distinct text once.
Image decode(std::span<const std::byte> data, const std::function<void(std::string_view)>& warn);

}  // namespace platform::png
