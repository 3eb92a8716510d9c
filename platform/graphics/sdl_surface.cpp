/*
 * Turns an SDL surface into an image of our own by one of two routes, chosen by whether its format
 * has a palette. Indexed pixels are looked up one at a time; others are converted by SDL and
 * copied row by row. A failure on either route gives nullopt, and opacity is applied last, to the
 * finished image.
 */
#include "platform/graphics/sdl_surface.h"

#include <cstring>

namespace platform::sdl_surface {

namespace {

const std::uint8_t* rowOf(const SDL_Surface& s, int y) {
    // Steps by pitch, in bytes, since rows may be padded beyond their width.
    return static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
}

std::optional<Image> fromPalette(SDL_Surface& s, const SDL_Palette& palette) {
    const int entries = palette.ncolors;
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(&s, &key) == 0;
    Lock lock(s);
    if (!lock.locked()) return std::nullopt;
    Image out(s.w, s.h);
    for (int y = 0; y < s.h; ++y) {
        const std::uint8_t* src = rowOf(s, y);
        auto dst = out.row(y);
        for (int x = 0; x < s.w; ++x) {
            const int index = src[x];
            if (index >= entries) return std::nullopt;
            const SDL_Color& c = palette.colors[index];
            // The key is an index, not a colour: with key 5, pixels of index 5 get alpha 0, while
            // another entry of the same colour keeps its own.
            const std::uint8_t alpha = (keyed && static_cast<Uint32>(index) == key) ? 0 : c.a;
            dst[static_cast<std::size_t>(x)] = argb(alpha, c.r, c.g, c.b);
        }
    }
    return out;
}

std::optional<Image> fromDirect(SDL_Surface& s) {
    const Owned converted(SDL_ConvertSurfaceFormat(&s, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) return std::nullopt;
    SDL_Surface& c = *converted;
    // Declared after the converted surface, so it unlocks before that is freed.
    Lock lock(c);
    if (!lock.locked()) return std::nullopt;
    Image out(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
        std::memcpy(out.row(y).data(), rowOf(c, y), static_cast<std::size_t>(c.w) * sizeof(Pixel));
    return out;
}

}  // namespace

std::optional<Image> toImage(SDL_Surface& surface, bool opaque) {
    if (surface.w <= 0 || surface.h <= 0 || surface.format == nullptr) return std::nullopt;
    const SDL_PixelFormat& format = *surface.format;
    std::optional<Image> image;
    if (format.palette != nullptr) {
        // Only byte-per-pixel palette surfaces: the loaders expand smaller depths.
        if (format.BitsPerPixel != 8 || format.BytesPerPixel != 1) return std::nullopt;
        image = fromPalette(surface, *format.palette);
    } else {
        image = fromDirect(surface);
    }
    if (image && opaque)
        for (Pixel& p : image->pixels()) p |= 0xFF000000u;
    return image;
}

}  // namespace platform::sdl_surface
