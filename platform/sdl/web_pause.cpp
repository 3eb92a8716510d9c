// In a page a wait gives the browser its turn: it paints, plays and takes
// input meanwhile, and the program goes on where it waited (ASYNCIFY).
#include <emscripten/emscripten.h>

#include <chrono>

#include "platform/sdl/pause.h"

namespace platform::sdl {

void pauseFor(Duration length) {
    if (length <= Duration::zero()) return;
    // Whole milliseconds, at least one, so that a short wait still yields.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(length).count();
    emscripten_sleep(static_cast<unsigned>(ms));
}

}  // namespace platform::sdl
