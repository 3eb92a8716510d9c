#include "platform/graphics/picture_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files/host_file.h"
#include "platform/graphics/bmp_bitfields.h"
#include "platform/graphics/bmp_header.h"
#include "platform/graphics/bmp_rle.h"
#include "platform/graphics/png_reader.h"
#include "platform/graphics/sdl_surface.h"

namespace platform {

namespace {

// A picture file larger than this is not read at all.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

[[noreturn]] void refuse(std::string_view name, std::string_view reason) {
    std::string message = "Nie można wczytać obrazu";
    if (!name.empty()) {
        message += " „";
        message += name;
        message += "”";
    }
    message += ": ";
    message += reason;
    message += ".";
    throw Error(message, std::string(reason) + ".");
}

[[noreturn]] void refuse(std::string_view name, bmp::Fault fault) {
    switch (fault) {
    case bmp::Fault::unsupported: refuse(name, "ten rodzaj obrazu nie jest obsługiwany");
    case bmp::Fault::tooLarge: refuse(name, "obraz jest za duży");
    case bmp::Fault::damaged: break;
    }
    refuse(name, "plik jest uszkodzony");
}

bool startsWith(std::span<const std::byte> data, std::span<const unsigned char> prefix) {
    return data.size() >= prefix.size()
           && std::equal(prefix.begin(), prefix.end(), data.begin(),
                         [](unsigned char a, std::byte b) { return std::byte{a} == b; });
}

SDL_RWops* readerOver(std::span<const std::byte> data) {
    return SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
}

// Maps palette indices through the bitmap's own colour table; an index past
// the table makes the file damaged.
Image mapThroughPalette(std::span<const std::byte> file, const bmp::Layout& layout, int width, int height,
                        const auto& indexAt, std::string_view name) {
    const auto palette = bmp::readPalette(file, layout);
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        auto row = out.row(y);
        for (int x = 0; x < width; ++x) {
            const std::size_t index = indexAt(x, y);
            if (index >= layout.paletteEntries) refuse(name, bmp::Fault::damaged);
            row[static_cast<std::size_t>(x)] = palette[index];
        }
    }
    return out;
}

// An RLE bitmap: expanded by our own bounded decoder.
Image decodeRleBmp(std::span<const std::byte> file, const bmp::Layout& layout, std::string_view name) {
    const auto indices = bmp::expandRle(file.subspan(layout.pixelOffset, layout.pixelBytes), layout.width,
                                        layout.height, layout.compression == bmp::Compression::rle4);
    const auto width = static_cast<std::size_t>(layout.width);
    return mapThroughPalette(
        file, layout, layout.width, layout.height,
        [&](int x, int y) { return indices[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)]; }, name);
}

// An uncompressed or bit-field bitmap, whose layout has been checked. The
// bit-field kinds (all 16-bit ones among them) are widened by our own reader;
// SDL unpacks the others. Palette bitmaps are mapped through the table we read
// ourselves, which holds exactly the entries the file provides.
Image decodePlainBmp(std::span<const std::byte> file, const bmp::Layout& layout, std::string_view name) {
    if (bmp::isBitFieldBitmap(layout)) return bmp::decodeBitFields(file, layout);
    // The reader wants every row padded in full; a file whose last row lacks
    // its padding is given it.
    std::vector<std::byte> padded;
    const std::size_t needed = layout.pixelOffset + layout.stride * static_cast<std::size_t>(layout.height);
    if (file.size() < needed) {
        padded.assign(file.begin(), file.end());
        padded.resize(needed, std::byte{0});
        file = padded;
    }
    const sdl_surface::Owned surface(SDL_LoadBMP_RW(readerOver(file), 1));
    if (!surface || surface->w != layout.width || surface->h != layout.height) refuse(name, bmp::Fault::damaged);
    if (layout.bitCount <= 8) {
        const SDL_Surface& s = *surface;
        const sdl_surface::Lock lock(*surface);
        if (s.format->BytesPerPixel != 1 || !lock.locked()) refuse(name, bmp::Fault::damaged);
        const auto* pixels = static_cast<const std::uint8_t*>(s.pixels);
        return mapThroughPalette(file, layout, s.w, s.h, [&](int x, int y) {
            return std::size_t{pixels[static_cast<std::ptrdiff_t>(y) * s.pitch + x]};
        }, name);
    }
    auto image = sdl_surface::toImage(*surface, true);
    if (!image) refuse(name, bmp::Fault::damaged);
    return std::move(*image);
}

}  // namespace

Image decodeBmp(std::span<const std::byte> data, std::string_view name) {
    if (data.size() > static_cast<std::size_t>(INT_MAX)) refuse(name, bmp::Fault::tooLarge);
    bmp::Layout layout;
    try {
        layout = bmp::readLayout(data);
        if (layout.compression == bmp::Compression::rle4 || layout.compression == bmp::Compression::rle8)
            return decodeRleBmp(data, layout, name);
    } catch (const bmp::FormatError& e) {
        refuse(name, e.fault);
    }
    return decodePlainBmp(data, layout, name);
}

Image decodePng(std::span<const std::byte> data, std::string_view name) {
    if (data.size() > static_cast<std::size_t>(INT_MAX)) refuse(name, bmp::Fault::tooLarge);
    // libpng's warnings on a damaged ancillary chunk are worth a line each,
    // once per picture; its errors become the refusal.
    const auto warn = [name](std::string_view text) {
        std::fprintf(stderr, "Obraz „%.*s”: libpng: %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
    };
    try {
        return png::decode(data, warn);
    } catch (const png::FormatError& e) {
        refuse(name, e.fault == png::Fault::tooLarge ? bmp::Fault::tooLarge : bmp::Fault::damaged);
    }
}

PictureSize pngSize(std::span<const std::byte> data, std::string_view name) {
    if (data.size() > static_cast<std::size_t>(INT_MAX)) refuse(name, bmp::Fault::tooLarge);
    try {
        const png::Size size = png::size(data);
        return {size.width, size.height};
    } catch (const png::FormatError& e) {
        refuse(name, e.fault == png::Fault::tooLarge ? bmp::Fault::tooLarge : bmp::Fault::damaged);
    }
}

Image decodePicture(std::span<const std::byte> data, std::string_view name) {
    static constexpr std::array<unsigned char, 2> kBitmapSignature{'B', 'M'};
    if (startsWith(data, kBitmapSignature)) return decodeBmp(data, name);
    if (startsWith(data, kPngSignature)) return decodePng(data, name);
    refuse(name, "plik nie jest obrazem BMP ani PNG");
}

Image loadPictureFile(const std::filesystem::path& path, std::string_view name) {
    const std::string ownName = path.filename().string();
    if (name.empty()) name = ownName;

    // Only a regular file this user may read is opened, and that never blocks.
    std::vector<unsigned char> bytes;
    bool tooLarge = false;
    try {
        files::ReadOnlyFile file(path);
        tooLarge = file.size() > kMaxFileBytes;
        if (!tooLarge) bytes = file.readAll();
    } catch (const Error& e) {
        std::string_view reason = e.reason();
        if (reason.ends_with('.')) reason.remove_suffix(1);
        refuse(name, reason);
    }
    if (tooLarge) refuse(name, bmp::Fault::tooLarge);
    return decodePicture(std::as_bytes(std::span(bytes)), name);
}

}  // namespace platform
