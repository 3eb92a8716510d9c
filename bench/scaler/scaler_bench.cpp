// Speed of scaling the desktop into the window: the 640 x 480 picture area of
// a lesson (what changes each frame) and the whole desktop, at 1, 2 and 3
// times and at the full-screen sizes between them (1440 x 1080 on a
// 1920 x 1080 screen, 1920 x 1440 on 2560 x 1440), with every set of row
// operations this machine has.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sdl/desktop_scaler.h"
#include "platform/sdl/scaler_rows.h"

namespace {

using platform::Image;
using platform::Pixel;
using platform::Rect;
using platform::sdl::DesktopScaler;
using platform::sdl::RowOperations;

void scale(benchmark::State& state, const RowOperations* operations, Rect viewport, bool pictureOnly) {
    Image desktop(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) desktop.at(x, y) = static_cast<Pixel>(x * 2654435761u ^ y * 40503u);
    const DesktopScaler scaler(800, 600, viewport, *operations);
    Image window(viewport.width, viewport.height);
    const Rect area = pictureOnly ? scaler.outputArea({80, 60, 640, 480}) : viewport;
    for (auto _ : state) {
        scaler.scale(desktop, area, window.pixels(), window.width(), {0, 0});
        benchmark::DoNotOptimize(window.pixels().data());
    }
    state.counters["pixels"] = static_cast<double>(area.width) * area.height;
}

const int registered = [] {
    const struct {
        const char* name;
        const RowOperations* operations;
    } sets[] = {{"portable", &platform::sdl::portableRowOperations()},
                {"SSE2", platform::sdl::sse2RowOperations()},
                {"AVX2", platform::sdl::avx2RowOperations()}};
    const Rect sizes[] = {{0, 0, 800, 600}, {0, 0, 1440, 1080}, {0, 0, 1600, 1200}, {0, 0, 1920, 1440}, {0, 0, 2400, 1800}};
    for (const auto& set : sets) {
        if (!set.operations) continue;
        for (const Rect v : sizes)
            for (const bool picture : {true, false}) {
                const std::string name = std::string(set.name) + "/" + std::to_string(v.width) + "x" +
                                         std::to_string(v.height) + (picture ? "/picture" : "/whole");
                benchmark::RegisterBenchmark(name.c_str(), scale, set.operations, v, picture)
                    ->Unit(benchmark::kMicrosecond);
            }
    }
    return 0;
}();

}  // namespace
