// The least a player does with a decoded picture besides decoding it: one
// copy of a 640 x 480 picture of 32-bit pixels a frame, from where the
// decoder left it into where the display takes it. Prints "cpu SECONDS" for
// FRAMES such copies (the process's CPU time, from before the first copy).
//
//   frame_copy FRAMES
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc == 2 ? std::strtol(argv[1], nullptr, 10) : -1;
    if (frames < 0) {
        std::fprintf(stderr, "usage: frame_copy FRAMES\n");
        return 2;
    }
    // A few pictures in turn, as a decoder's pool gives them, so that the
    // source is not always the one the cache holds.
    constexpr std::size_t kPixels = 640 * 480;
    std::vector<std::vector<std::uint32_t>> pool(4, std::vector<std::uint32_t>(kPixels, 0x00808080u));
    std::vector<std::uint32_t> window(kPixels);
    const double start = cpuSeconds();
    for (long i = 0; i < frames; ++i) {
        auto& picture = pool[static_cast<std::size_t>(i) % pool.size()];
        picture[static_cast<std::size_t>(i) % kPixels] = static_cast<std::uint32_t>(i);  // a new picture each time
        std::memcpy(window.data(), picture.data(), kPixels * sizeof(std::uint32_t));
    }
    std::printf("cpu %.4f check %u\n", cpuSeconds() - start, window[kPixels / 2]);
    return 0;
}
