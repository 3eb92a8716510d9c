#include "platform/text/font_renderer.h"

#include <SDL_ttf.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "platform/error.h"

namespace platform {

namespace {

struct Candidates {
    std::array<const char*, 3> regular;
    std::array<const char*, 3> bold;
};

// Free stand-ins from Debian's font packages: Liberation Sans has the metrics
// of the sans-serif faces of the course's desktop; DejaVu is the fallback.
constexpr Candidates kSans = {
    {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
     "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
     "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
};
// The narrow sans-serif face: Liberation Sans Narrow (the metrics of Arial
// Narrow); DejaVu Sans Condensed, somewhat wider, is the fallback.
constexpr Candidates kSansNarrow = {
    {"/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
     "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
    {"/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
     "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"},
};

// MS Sans Serif, the system's bitmap face, is narrower than Liberation Sans
// at the larger sizes: a list laid out for its 16-pixel characters does not
// fit its entries in the wider face. From that size on, regular text stands
// in with the narrow face; the smaller sizes (labels, buttons) and bold keep
// Liberation Sans, whose widths suit them. "Arial Narrow" is the narrow face
// at every size.
constexpr int kNarrowFromPixels = 16;
bool narrow(const FontFace& face) {
    if (face.family == "Arial Narrow") return true;
    return face.family == "MS Sans Serif" && !face.bold && face.pixelHeight >= kNarrowFromPixels;
}

const char* firstExisting(const std::array<const char*, 3>& paths) {
    for (const char* p : paths) {
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p;
    }
    return nullptr;
}

struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

class FontCache {
public:
    TTF_Font* get(const FontFace& face) {
        std::lock_guard lock(mutex_);
        if (!TTF_WasInit() && TTF_Init() != 0) throw Error(std::string("Nie można zainicjować czcionek: ") + TTF_GetError());
        const auto key = std::make_tuple(narrow(face), face.pixelHeight, face.bold, face.italic);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second.get();
        const std::string file = fontFileFor(face);
        if (file.empty()) throw Error("Nie znaleziono czcionki dla „" + face.family + "”.");
        TTF_Font* font = TTF_OpenFont(file.c_str(), std::max(face.pixelHeight, 1));
        if (!font) throw Error("Nie można otworzyć czcionki „" + file + "”: " + TTF_GetError());
        int style = TTF_STYLE_NORMAL;
        if (face.italic) style |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(font, style);
        TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
        fonts_.emplace(key, std::unique_ptr<TTF_Font, FontDeleter>(font));
        return font;
    }

private:
    std::mutex mutex_;
    std::map<std::tuple<bool, int, bool, bool>, std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
};

FontCache& cache() {
    static FontCache instance;
    return instance;
}

}  // namespace

std::string fontFileFor(const FontFace& face) {
    const Candidates& family = narrow(face) ? kSansNarrow : kSans;
    const char* path = firstExisting(face.bold ? family.bold : family.regular);
    return path ? path : "";
}

TextSize measureText(std::string_view utf8, const FontFace& face) {
    TTF_Font* font = cache().get(face);
    if (utf8.empty()) return {0, TTF_FontHeight(font)};
    int w = 0, h = 0;
    const std::string text(utf8);
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {w, h};
}

Image renderText(std::string_view utf8, const FontFace& face, Pixel color) {
    TTF_Font* font = cache().get(face);
    if (utf8.empty()) return {};
    const std::string text(utf8);
    const SDL_Color c{redOf(color), greenOf(color), blueOf(color), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!rendered) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return {};
    Image out(argb->w, argb->h, 0);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* src = reinterpret_cast<const Pixel*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(src, src + argb->w, out.row(y).begin());
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

}  // namespace platform
