#pragma once
// A display that goes away under the program (the X server or the Wayland
// compositor ended, the connection broken) ends the program at once with one
// line on standard error, in the user's language, saying so, and status 1.
// Xlib would print its own English lines and exit from inside whatever call
// noticed; its handler for a broken connection is replaced by one that says
// the program's line and ends the process straight away: nothing more can be
// drawn, and the shutdown code would only call into the dead connection
// again. SDL takes a broken Wayland connection for a request to quit; the
// quit is looked at, and one that comes of a lost display ends the same way.
#include <SDL.h>

#include <string>

namespace platform::sdl {

// Takes over the handling of a lost connection for the display that
// `window` is on, where the window system is X11; elsewhere does nothing.
void endOnLostDisplay(SDL_Window* window);

// Where `window` is on Wayland and its connection has failed, says so and
// ends the process (status 1); otherwise does nothing. For a quit request.
void endIfDisplayLost(SDL_Window* window);

}  // namespace platform::sdl
