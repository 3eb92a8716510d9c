#pragma once
// The direct-colour bitmaps whose channels are bit fields of a 16- or 32-bit
// pixel: 16-bit bitmaps (5-5-5 without masks, any masks with them) and 32-bit
// ones with masks. Each channel is widened to 8 bits by repeating its bits
// from the top, so that a field of all ones is 255 and all zeros is 0 and the
// steps between are even.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/graphics/bmp_header.h"
#include "platform/graphics/image.h"

namespace platform::bmp {

// Whether decodeBitFields() reads the bitmap of `layout`.
bool isBitFieldBitmap(const Layout& layout);

// The pixels of such a bitmap, whose layout readLayout() has checked; opaque.
Image decodeBitFields(std::span<const std::byte> file, const Layout& layout);

// `value`, a field of `bits` bits (1 to 32), widened or narrowed to 8 bits.
std::uint8_t widenField(std::uint32_t value, int bits);

}  // namespace platform::bmp
