#include "platform/graphics/picture_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/error.h"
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

// An uncompressed or bit-field bitmap, whose layout has been checked: SDL
// unpacks the pixels. Palette bitmaps are mapped through the table we read
// ourselves, which holds exactly the entries the file provides.
Image decodePlainBmp(std::span<const std::byte> file, const bmp::Layout& layout, std::string_view name) {
    if (layout.compression == bmp::Compression::bitfields) {
        const std::uint32_t alphaMask =
            layout.headerSize >= 108 ? (std::to_integer<std::uint32_t>(file[66]) | std::to_integer<std::uint32_t>(file[67]) << 8
                                        | std::to_integer<std::uint32_t>(file[68]) << 16
                                        | std::to_integer<std::uint32_t>(file[69]) << 24)
                                     : 0;
        if (SDL_MasksToPixelFormatEnum(layout.bitCount, layout.redMask, layout.greenMask, layout.blueMask, alphaMask)
            == SDL_PIXELFORMAT_UNKNOWN)
            refuse(name, bmp::Fault::unsupported);
    }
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

Image decodePicture(std::span<const std::byte> data, std::string_view name) {
    static constexpr std::array<unsigned char, 2> kBitmapSignature{'B', 'M'};
    if (startsWith(data, kBitmapSignature)) return decodeBmp(data, name);
    if (startsWith(data, kPngSignature)) return decodePng(data, name);
    refuse(name, "plik nie jest obrazem BMP ani PNG");
}

Image loadPictureFile(const std::filesystem::path& path, std::string_view name) {
    const std::string ownName = path.filename().string();
    if (name.empty()) name = ownName;

    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) refuse(name, "nie ma takiego pliku");
    if (ec || status.type() != std::filesystem::file_type::regular) refuse(name, "nie można odczytać pliku");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) refuse(name, "nie można odczytać pliku");
    if (size > kMaxFileBytes) refuse(name, bmp::Fault::tooLarge);

    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        refuse(name, "nie można odczytać pliku");

    return decodePicture(bytes, name);
}

}  // namespace platform
