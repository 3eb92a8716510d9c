#pragma once
// Run-length compressed bitmap data (4 and 8 bits per pixel), expanded into
// palette indices with every read and write bounded.
#include <cstdint>
#include <span>
#include <vector>

namespace platform::bmp {

// Expands `data` into width * height palette indices, rows top to bottom
// (the stored rows run bottom up). Pixels that the data skips (line ends,
// jumps, an early end of the bitmap) stay 0, and pixels that a run puts into
// the padding of its row (to four bytes) are dropped. Throws FormatError
// (damaged) when a run or literal reaches past its padded row or lies above
// the top row, a jump leaves the picture, the data ends inside a command, or
// it ends without an end-of-bitmap mark while rows are still missing.
std::vector<std::uint8_t> expandRle(std::span<const std::byte> data, int width, int height, bool fourBit);

}  // namespace platform::bmp
