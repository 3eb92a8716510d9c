#pragma once
// SDL surfaces as owned values, and their conversion into our images.
#include <SDL.h>

#include <memory>
#include <optional>

#include "platform/graphics/image.h"

namespace platform::sdl_surface {

struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Owned = std::unique_ptr<SDL_Surface, Free>;

// Holds a surface locked while its pixels are read.
class Lock {
public:
    explicit Lock(SDL_Surface& s) : surface_(s), locked_(SDL_LockSurface(&s) == 0) {}
    ~Lock() {
        if (locked_) SDL_UnlockSurface(&surface_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool locked() const { return locked_; }

private:
    SDL_Surface& surface_;
    bool locked_;
};

// The surface's pixels as 0xAARRGGBB. A palette surface is mapped through its
// own colour table (its colour key, if set, becomes transparent); a pixel
// whose index lies past the table gives nullopt, as does a failed conversion.
// With `opaque`, every pixel's alpha becomes 255.
std::optional<Image> toImage(SDL_Surface& surface, bool opaque);

}  // namespace platform::sdl_surface
