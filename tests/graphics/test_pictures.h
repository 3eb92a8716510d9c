#pragma once
// Small reference pictures and their encodings as bitmaps of each kind.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "bmp_writer.h"
#include "platform/graphics/image.h"

namespace test_bmp {

// A picture as 0xRRGGBB colours, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> colours;

    platform::Image image() const {
        platform::Image out(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) out.at(x, y) = 0xFF000000u | colours[static_cast<std::size_t>(y * width + x)];
        return out;
    }
};

// Six colours, odd width so that rows need padding at every depth.
inline const Picture kSixColours{5, 3,
                                 {0xFF0000, 0xFF0000, 0x0A141E, 0x00FF00, 0x0000FF,  //
                                  0xC86432, 0x0A141E, 0x0A141E, 0xFFFFFF, 0x000000,  //
                                  0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xC86432}};
// Two colours, wider than a byte of one-bit pixels.
inline const Picture kTwoColours{11, 2,
                                 {0x102030, 0xF0E0D0, 0x102030, 0x102030, 0xF0E0D0, 0xF0E0D0, 0x102030, 0xF0E0D0,
                                  0x102030, 0x102030, 0xF0E0D0,  //
                                  0xF0E0D0, 0xF0E0D0, 0x102030, 0xF0E0D0, 0x102030, 0x102030, 0xF0E0D0, 0x102030,
                                  0xF0E0D0, 0xF0E0D0, 0x102030}};
// Channels of 0 and 255 only, exact at 5 and 6 bits per channel as well.
inline const Picture kPrimaries{3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00}};

// Stored rows for `p` at `bitCount` (bottom-up unless `topDown`), with the
// palette it needs for 1, 4 and 8 bits; 16 bits is 5-5-5, or 5-6-5 with `rgb565`.
inline Spec encode(const Picture& p, int bitCount, std::uint32_t headerSize = 40, bool topDown = false,
                   bool rgb565 = false) {
    Spec s;
    s.headerSize = headerSize;
    s.width = p.width;
    s.height = topDown ? -p.height : p.height;
    s.bitCount = static_cast<std::uint16_t>(bitCount);
    std::vector<std::uint32_t> values;
    for (int r = 0; r < p.height; ++r) {
        const int y = topDown ? r : p.height - 1 - r;
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t c = p.colours[static_cast<std::size_t>(y * p.width + x)];
            if (bitCount <= 8) {
                auto it = std::find(s.palette.begin(), s.palette.end(), c);
                if (it == s.palette.end()) it = s.palette.insert(s.palette.end(), c);
                values.push_back(static_cast<std::uint32_t>(it - s.palette.begin()));
            } else if (bitCount == 16) {
                const std::uint32_t r8 = c >> 16, g8 = (c >> 8) & 0xFF, b8 = c & 0xFF;
                values.push_back(rgb565 ? (r8 >> 3) << 11 | (g8 >> 2) << 5 | b8 >> 3
                                        : (r8 >> 3) << 10 | (g8 >> 3) << 5 | b8 >> 3);
            } else {
                values.push_back(c);
            }
        }
    }
    s.pixels = rows(values, p.width, bitCount);
    return s;
}

}  // namespace test_bmp
