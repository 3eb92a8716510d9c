// What the sound device's period costs and gives while a sound plays, as in a
// lesson: SDL's audio device opened at 48000 Hz stereo with a period of
// FRAMES frames, its callback mixing a steady tone; over SECONDS the wake-ups
// of SDL's audio thread (its context switches) per second, and for cues asked
// at random moments meanwhile, the wait from the request to the callback that
// mixes the cue's first sample (what the mixer's period decides), in ms.
//
//   period_cost FRAMES [SECONDS]
// prints "period FRAMES ms P wakes_per_s W cue_ms median M worst X".
// SDL_AUDIODRIVER chooses the device (disk, pulseaudio, pipewire...).
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<long long> askedNs{-1};
std::atomic<double> lastWaitMs{-1};
std::atomic<int> audioTid{0};
double phase = 0;

void callback(void*, std::uint8_t* stream, int bytes) {
    if (audioTid.load() == 0) audioTid = static_cast<int>(gettid());
    const long long asked = askedNs.exchange(-1);
    if (asked >= 0)
        lastWaitMs = std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch() -
                                                               std::chrono::nanoseconds(asked)).count();
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    for (int i = 0; i < bytes / 4; ++i) {
        const auto v = static_cast<std::int16_t>(3000 * std::sin(phase));
        phase += 2 * M_PI * 440 / 48000;
        out[2 * i] = out[2 * i + 1] = v;
    }
}

long long switchesOf(int tid) {
    std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
    long long total = 0;
    std::string key;
    while (status >> key) {
        if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
            long long n = 0;
            status >> n;
            total += n;
        }
    }
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: period_cost FRAMES [SECONDS]\n");
        return 2;
    }
    const int frames = std::atoi(argv[1]);
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(frames);
    want.callback = &callback;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        std::fprintf(stderr, "period_cost: %s\n", SDL_GetError());
        return 1;
    }
    SDL_PauseAudioDevice(device, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int tid = audioTid.load();
    const long long before = switchesOf(tid);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> gap(50, 150);
    std::vector<double> waits;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
        lastWaitMs = -1;
        askedNs = Clock::now().time_since_epoch().count();
        while (askedNs.load() >= 0 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (lastWaitMs.load() >= 0) waits.push_back(lastWaitMs.load());
    }
    const long long after = switchesOf(tid);
    SDL_CloseAudioDevice(device);
    SDL_Quit();
    std::sort(waits.begin(), waits.end());
    const double median = waits.empty() ? 0 : waits[waits.size() / 2];
    const double worst = waits.empty() ? 0 : waits.back();
    std::printf("period %d ms %.1f wakes_per_s %.1f cue_ms median %.1f worst %.1f\n", have.samples,
                have.samples * 1000.0 / have.freq, static_cast<double>(after - before) / seconds, median, worst);
    return 0;
}
