// In a page the display is the page itself: it cannot go away under the
// program, so there is no connection to watch.
#include "platform/sdl/lost_display.h"

namespace platform::sdl {

void endOnLostDisplay(SDL_Window*) {}

void endIfDisplayLost(SDL_Window*) {}

}  // namespace platform::sdl
