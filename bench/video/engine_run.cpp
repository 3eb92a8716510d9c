// Plays a media file through the engine as fast as the engine goes, pulling
// the mixer along a virtual clock as the headless backend does, and prints
// "cpu SECONDS media SECONDS pictures N" (the process's CPU time, all
// threads, from before opening to after closing).
//
//   engine_run FILE
#include <sys/resource.h>

#include <cstdio>
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/video/media.h"

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace platform;
    if (argc != 2) {
        std::fprintf(stderr, "usage: engine_run FILE\n");
        return 2;
    }
    try {
        const double start = cpuSeconds();
        audio::Mixer mixer;
        std::uint64_t frames = 0;
        const auto now = [&frames] { return Time(static_cast<std::int64_t>(frames * 1'000'000 / audio::kSampleRate)); };
        std::vector<std::int16_t> period(static_cast<std::size_t>(audio::kPeriodFrames) * audio::kChannels);
        std::uint64_t pictures = 0;
        double media = 0;
        {
            video::Media player(argv[1], mixer, now, {.deterministic = true});
            player.play();
            while (player.mode() == video::Mode::playing) {
                const std::optional<Time> deadline = player.nextDeadline();
                if (!deadline) break;
                const auto target = static_cast<std::uint64_t>(deadline->count()) * audio::kSampleRate / 1'000'000;
                do {
                    mixer.mix(period);
                    frames += audio::kPeriodFrames;
                } while (frames < target);
                pictures = player.frameVersion();
            }
            media = std::chrono::duration<double>(player.position()).count();
        }
        std::printf("cpu %.3f media %.3f pictures %llu\n", cpuSeconds() - start, media,
                    static_cast<unsigned long long>(pictures));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "engine_run: %s\n", e.what());
        return 1;
    }
    return 0;
}
