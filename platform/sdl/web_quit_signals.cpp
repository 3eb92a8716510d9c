// A page has no signals: the program ends when the user leaves the page, or
// when the course ends by itself.
#include "platform/sdl/quit_signals.h"

namespace platform::sdl {

QuitSignals::QuitSignals() = default;
QuitSignals::~QuitSignals() = default;
void QuitSignals::start() {}

}  // namespace platform::sdl
