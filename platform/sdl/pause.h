#pragma once
// A blocking wait of the program's one GUI thread. On the desktop the thread
// sleeps; in a page, which paints and plays only while the program yields to
// the browser, the wait yields (web_pause.cpp).
#include "platform/time.h"

namespace platform::sdl {

void pauseFor(Duration length);

}  // namespace platform::sdl
