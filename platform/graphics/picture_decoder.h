#pragma once
// Pictures from bytes and from files: PNG (the program's embedded pictures)
// and Windows bitmaps (1, 4, 8, 16, 24 and 32 bits, uncompressed, run-length
// 4 and 8 bit, bit fields, bottom-up and top-down). Every header is checked
// against the data before any pixel is read; a malformed file is refused with
// a platform::Error whose Polish message names the picture, for instance
// "Nie można wczytać obrazu „2.bmp”: plik jest uszkodzony."
#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/graphics/image.h"

namespace platform {

// `name` is the picture's name in error messages; empty leaves it out.
// PNG keeps its transparency; a bitmap is always opaque (alpha 255).
Image decodePng(std::span<const std::byte> data, std::string_view name = {});
Image decodeBmp(std::span<const std::byte> data, std::string_view name = {});
// The size of a PNG picture, its chunk structure and size checked as decodePng
// checks them, without decoding it; refused as decodePng refuses.
struct PictureSize {
    int width;
    int height;
};
PictureSize pngSize(std::span<const std::byte> data, std::string_view name = {});

// A bitmap or a PNG, as the content shows: the entry a picture file's bytes go through.
Image decodePicture(std::span<const std::byte> data, std::string_view name = {});

// Reads a picture file, a bitmap or a PNG as its content shows. Messages name
// it `name`, or the file's own name when that is empty.
Image loadPictureFile(const std::filesystem::path& path, std::string_view name = {});

}  // namespace platform
