#include "platform/graphics/png_reader.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics/bmp_header.h"

namespace platform::png {

namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The largest chunk the format allows (2^31 - 1 bytes).
constexpr std::uint32_t kMaxChunkLength = 0x7FFF'FFFFu;
// Memory libpng may take for one ancillary chunk (text, colour profiles, ...),
// decompressed; larger ones are skipped with a warning.
constexpr png_alloc_size_t kMaxAncillaryBytes = 1u << 20;

std::uint32_t bigEndian32(std::span<const std::byte> d, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | std::to_integer<std::uint32_t>(d[at + i]);
    return v;
}

bool isChunkType(std::span<const std::byte> type) {
    return std::all_of(type.begin(), type.end(), [](std::byte b) {
        const auto c = std::to_integer<unsigned char>(b);
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// Walks the chunks: the signature, IHDR first with its 13 bytes, every chunk
// whole inside the data, up to IEND. Returns the picture's declared size.
std::pair<std::uint32_t, std::uint32_t> checkStructure(std::span<const std::byte> data) {
    if (data.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), data.begin(),
                    [](unsigned char a, std::byte b) { return std::byte{a} == b; }))
        throw FormatError{Fault::damaged};
    std::size_t at = kSignature.size();
    bool first = true;
    std::uint32_t width = 0, height = 0;
    for (;;) {
        if (data.size() - at < 12) throw FormatError{Fault::damaged};
        const std::uint32_t length = bigEndian32(data, at);
        const auto type = data.subspan(at + 4, 4);
        if (length > kMaxChunkLength || !isChunkType(type) || data.size() - at - 12 < length)
            throw FormatError{Fault::damaged};
        const bool header = std::memcmp(type.data(), "IHDR", 4) == 0;
        if (first != header || (header && length != 13)) throw FormatError{Fault::damaged};
        if (header) {
            width = bigEndian32(data, at + 8);
            height = bigEndian32(data, at + 12);
        }
        first = false;
        at += 12 + std::size_t{length};
        if (std::memcmp(type.data(), "IEND", 4) == 0) break;
    }
    return {width, height};
}

// What libpng reads from: the checked bytes, with a short read an error.
struct Source {
    std::span<const std::byte> data;
    std::size_t at = 0;
};

void readBytes(png_structp png, png_bytep out, size_t count) {
    auto& source = *static_cast<Source*>(png_get_io_ptr(png));
    if (source.data.size() - source.at < count) png_error(png, "read past the end of the data");
    std::memcpy(out, source.data.data() + source.at, count);
    source.at += count;
}

// libpng's errors end the decode by a jump to the setjmp in decode(), with
// nothing of ours on the stack between; its warnings are collected.
struct Messages {
    std::set<std::string> warnings;
};

[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void onWarning(png_structp png, png_const_charp text) {
    static_cast<Messages*>(png_get_error_ptr(png))->warnings.insert(text ? text : "");
}

// The libpng structures of one decode, freed on every way out.
struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Reads the whole picture as 8-bit RGBA rows into `rgba`. Nothing with a
// destructor may be created here: libpng leaves it with longjmp.
bool readRgba(Reader& r, Source& source, std::vector<png_bytep>& rows,
              std::vector<std::uint8_t>& rgba, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &source, readBytes);
    png_set_user_limits(r.png, bmp::kMaxSide, bmp::kMaxSide);
    png_set_chunk_malloc_max(r.png, kMaxAncillaryBytes);
    png_set_chunk_cache_max(r.png, 128);
    png_read_info(r.png, r.info);
    width = png_get_image_width(r.png, r.info);
    height = png_get_image_height(r.png, r.info);
    if (width == 0 || height == 0 || std::uint64_t{width} * height > static_cast<std::uint64_t>(bmp::kMaxPixels))
        return false;
    const int depth = png_get_bit_depth(r.png, r.info);
    const int colour = png_get_color_type(r.png, r.info);
    png_set_expand(r.png);  // palettes and small greys to 8 bits, tRNS to alpha
    if (depth == 16) png_set_strip_16(r.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r.png);
    png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);  // no effect where alpha is there already
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != std::size_t{width} * 4) return false;
    rgba.resize(std::size_t{width} * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + std::size_t{y} * width * 4;
    png_read_image(r.png, rows.data());
    png_read_end(r.png, nullptr);
    return true;
}

}  // namespace

Size size(std::span<const std::byte> data) {
    const auto [declaredWidth, declaredHeight] = checkStructure(data);
    if (declaredWidth == 0 || declaredHeight == 0 || declaredWidth > kMaxChunkLength || declaredHeight > kMaxChunkLength)
        throw FormatError{Fault::damaged};
    if (declaredWidth > bmp::kMaxSide || declaredHeight > bmp::kMaxSide ||
        std::uint64_t{declaredWidth} * declaredHeight > static_cast<std::uint64_t>(bmp::kMaxPixels))
        throw FormatError{Fault::tooLarge};
    return {static_cast<int>(declaredWidth), static_cast<int>(declaredHeight)};
}

Image decode(std::span<const std::byte> data, const std::function<void(std::string_view)>& warn) {
    size(data);

    Messages messages;
    Source source{data};
    Reader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &messages, onError, onWarning);
    if (!reader.png) throw std::bad_alloc();
    reader.info = png_create_info_struct(reader.png);
    if (!reader.info) throw std::bad_alloc();
    std::vector<png_bytep> rows;
    std::vector<std::uint8_t> rgba;
    png_uint_32 width = 0, height = 0;
    const bool read = readRgba(reader, source, rows, rgba, width, height);
    if (warn)
        for (const std::string& text : messages.warnings) warn(text);
    if (!read) throw FormatError{Fault::damaged};

    Image out(static_cast<int>(width), static_cast<int>(height));
    const std::uint8_t* p = rgba.data();
    for (Pixel& pixel : out.pixels()) {
        pixel = argb(p[3], p[0], p[1], p[2]);
        p += 4;
    }
    return out;
}

}  // namespace platform::png
