#pragma once
// Time as the platform counts it: microseconds since the backend started.
// On the real backend it follows the steady clock; on the headless backend it
// is a virtual clock that only moves when the program waits.
#include <chrono>

namespace platform {

using Duration = std::chrono::microseconds;
using Time = std::chrono::microseconds;

}  // namespace platform
