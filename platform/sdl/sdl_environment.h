#pragma once
// What the environment says about the display and the sound, read the way a
// user means it: a variable that is set but empty counts as unset. And the
// program's words, in Polish, for a display that cannot be opened.
#include <string>

namespace platform::sdl {

// Unsets DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER and SDL_AUDIODRIVER where
// they are set but empty, so that SDL does not take an empty driver name for
// "any driver" and end on one that shows nothing.
void clearEmptyVariables();

// The video drivers to try: SDL_VIDEODRIVER when set, else those whose
// display the environment names (x11, wayland); empty when none is named.
std::string displayDrivers();

// The message for no display at all, and for a display that does not answer.
std::string noDisplayMessage();
std::string displayFailedMessage();

}  // namespace platform::sdl
