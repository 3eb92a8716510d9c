// How fast the media engine opens a lesson-sized clip and plays it through on
// the virtual clock (the headless backend's way), stepping from deadline to
// deadline as a waiting GUI loop does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/video/media.h"

namespace {

using platform::Time;
using platform::video::Media;
using platform::video::Mode;

// Time here is only a count of mixed frames, so it advances when pullTo mixes and never by itself.
struct VirtualClock {
    platform::audio::Mixer mixer;
    std::uint64_t frames = 0;
    std::vector<std::int16_t> period = std::vector<std::int16_t>(platform::audio::kPeriodFrames * 2);

    // Multiplying before dividing keeps the fraction: half a second of frames gives 500000
    // microseconds, where dividing first would give 0.
    Time now() const { return Time(static_cast<std::int64_t>(frames * 1'000'000 / platform::audio::kSampleRate)); }
    // Mixes whole periods, so the clock may pass t by less than one period; a time already reached
    // mixes nothing.
    void pullTo(Time t) {
        const auto target = static_cast<std::uint64_t>(t.count()) * platform::audio::kSampleRate / 1'000'000;
        while (frames < target) {
            mixer.mix(period);
            frames += platform::audio::kPeriodFrames;
        }
    }
};

void openAndClose(benchmark::State& state) {
    VirtualClock c;
    for (auto _ : state) {
        // The clock is never pulled here, so each opening sees time 0; closing is timed too, as
        // media dies within the iteration.
        Media media(WIRSK_BENCH_CLIP, c.mixer, [&c] { return c.now(); }, {.deterministic = true});
        benchmark::DoNotOptimize(media.frame().width());
    }
}
BENCHMARK(openAndClose)->Unit(benchmark::kMillisecond)->UseRealTime();

void playToTheEnd(benchmark::State& state) {
    double mediaSeconds = 0;
    for (auto _ : state) {
        // A fresh clock restarts time at 0, and being declared before media it outlives the
        // references media is given.
        VirtualClock c;
        Media media(WIRSK_BENCH_CLIP, c.mixer, [&c] { return c.now(); }, {.deterministic = true});
        media.play();
        std::uint64_t pictures = 0;
        while (media.mode() == Mode::playing) {
            c.pullTo(*media.nextDeadline());
            pictures = media.frameVersion();
        }
        benchmark::DoNotOptimize(pictures);
        mediaSeconds += std::chrono::duration<double>(media.position()).count();
    }
    // Summed over all iterations, then divided by elapsed real time: three 10 s plays in 0.5 s
    // report 60.
    state.counters["media_s_per_s"] = benchmark::Counter(mediaSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(playToTheEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
