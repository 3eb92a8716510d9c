#pragma once
// The size a window truly has on the screen, asked of the window system where
// it can say (X11). SDL takes a full-screen request as carried out at once;
// without a window manager nobody carries it out, and the window keeps its
// size while SDL believes it covers the screen.
#include <SDL.h>

#include <optional>

namespace platform::sdl {

// The window's size in pixels as the window system has it; nothing where it
// cannot be asked (another window system, a window not yet there).
std::optional<SDL_Point> realWindowSize(SDL_Window* window);

}  // namespace platform::sdl
