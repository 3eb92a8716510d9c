// Feeds arbitrary bytes to the wave parser: it must decode them or refuse
// them with platform::Error, and never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/wave_file.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const platform::audio::Wave wave = platform::audio::decodeWave(std::span<const std::uint8_t>(data, size));
        // Every decoded wave is whole frames of a supported shape.
        if (wave.channels < 1 || wave.channels > 2 || wave.sampleRate <= 0 || wave.samples.size() % static_cast<std::size_t>(wave.channels) != 0)
            __builtin_trap();
        for (float s : wave.samples)
            if (!(s >= -1.0f && s <= 1.0f)) __builtin_trap();
    } catch (const platform::Error&) {
    }
    return 0;
}
