// Feeds arbitrary bytes to the media engine as a file: it must open and play
// them for a few seconds of virtual time, or refuse them with
// platform::Error, in bounded time and memory, whatever the headers claim.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/error.h"
#include "platform/video/media.h"
#include "platform/video/media_limits.h"

namespace {

using namespace std::chrono_literals;
namespace audio = platform::audio;

const std::filesystem::path& inputFile() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("wirsk_media_fuzz_" + std::to_string(::getpid()));
    return path;
}

// The mixer pulled along a virtual clock, as the headless backend does.
struct VirtualClock {
    audio::Mixer mixer;
    std::uint64_t frames = 0;
    std::vector<std::int16_t> period;

    platform::Time now() const {
        return platform::Time(static_cast<std::int64_t>(frames * 1'000'000 / audio::kSampleRate));
    }
    void advance(platform::Duration d) {
        std::uint64_t left = static_cast<std::uint64_t>(d.count()) * audio::kSampleRate / 1'000'000;
        while (left > 0) {
            const std::uint64_t n = std::min<std::uint64_t>(left, audio::kPeriodFrames);
            period.assign(n * audio::kChannels, 0);
            mixer.mix(period);
            frames += n;
            left -= n;
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // FFmpeg's messages on damaged data would fill the fuzzer's output.
    if (FILE* quiet = std::fopen("/dev/null", "w")) stderr = quiet;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(inputFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    VirtualClock clock;
    try {
        // Our engine alone: FFmpeg's libraries are none of ours to fuzz.
        platform::video::Media media(inputFile(), clock.mixer, [&] { return clock.now(); },
                                     {.deterministic = true, .ffmpeg = false});
        media.frame();
        media.play();
        // Three seconds, with a pause and a resume on the way.
        for (int step = 0; step < 60; ++step) {
            if (step == 20) media.pause();
            if (step == 25) media.play();
            clock.advance(50ms);
            const platform::Image& picture = media.frame();
            // Whatever the headers claim, no picture beyond the limits is made.
            if (picture.width() > platform::video::kMaxFrameSide || picture.height() > platform::video::kMaxFrameSide ||
                static_cast<std::int64_t>(picture.width()) * picture.height() > platform::video::kMaxFramePixels)
                __builtin_trap();
            media.nextDeadline();
            if (media.mode() == platform::video::Mode::stopped) break;
        }
        media.position();
    } catch (const platform::Error&) {
    }
    return 0;
}
