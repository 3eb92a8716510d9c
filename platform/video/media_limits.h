#pragma once
// The engine's limits, whatever a file claims.
#include <chrono>
#include <cstdint>

#include "platform/time.h"

namespace platform::video {

// Frames wider or taller than this, or of more pixels (a 4K picture), are
// refused as damaged data.
constexpr int kMaxFrameSide = 8192;
constexpr std::int64_t kMaxFramePixels = 3840 * 2160;
// A packet larger than this holds no picture or sound of a lesson: it is
// dropped as damaged data.
constexpr int kMaxPacketBytes = 16 << 20;
// Positions past this come from damaged timestamps; they are held here so
// that sums cannot overflow.
constexpr Duration kLatestTime = std::chrono::hours(1000);
// Sound below this rate is no sound a file of the era holds, and converting
// it up to the mixer's rate would multiply it by the thousand: no path of
// the engine (AVI, WAVE, FFmpeg's) converts it.
constexpr int kMinSoundRate = 1'000;

}  // namespace platform::video
