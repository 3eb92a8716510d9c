/*
 * Sleeps the calling thread; a zero or negative length returns at once.
 */
#include "platform/sdl/pause.h"

#include <thread>

namespace platform::sdl {

void pauseFor(Duration length) {
    if (length > Duration::zero()) std::this_thread::sleep_for(length);
}

}  // namespace platform::sdl
