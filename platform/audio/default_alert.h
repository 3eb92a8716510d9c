#pragma once
// The sound played in place of a sound that cannot be played: a short
// two-tone chime of our own, synthesized once in memory.
#include <memory>

#include "platform/audio/wave_file.h"

namespace platform::audio {

// The alert at kSampleRate, mono, about a quarter of a second; the same
// object on every call.
std::shared_ptr<const Wave> defaultAlert();

}  // namespace platform::audio
