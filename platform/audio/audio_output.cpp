#include "platform/audio/audio_output.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <span>
#include <vector>

namespace platform::audio {
namespace {

// Said once for the program, however many outputs are opened, in the user's
// language: what is missing and what to do. The library's reason (English,
// and about drivers) is not the user's business.
void reportNoDevice(const std::string& /*failure*/) {
    static std::atomic<bool> said{false};
    if (!said.exchange(true))
        std::fputs("wirsk: Nie można otworzyć urządzenia dźwiękowego, więc program działa bez dźwięku. Sprawdź, czy "
                   "głośniki lub słuchawki są podłączone i czy działa serwer dźwięku (PipeWire albo PulseAudio), "
                   "a potem uruchom program ponownie.\n",
                   stderr);
}

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// SDL reaches the sound card through ALSA, which it loads at run time. When no
// card can be opened ALSA prints its own lines of diagnostics on standard
// error; the course says once, in one line, that it runs without sound, and
// SDL's error text carries the reason. So ALSA gets a silent error handler,
// set in the same copy of the library that SDL will use.
void silenceAlsaDiagnostics() {
    static std::once_flag once;
    std::call_once(once, [] {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return;  // no ALSA here, so SDL will not use it either
        // The library stays loaded: SDL opens this same copy.
        if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsaMessage);
    });
}

}  // namespace

AudioOutput::AudioOutput(Mixer& mixer) : mixer_(mixer) {
    std::string failure;
    if (!openDevice(failure)) {
        reportNoDevice(failure);
        sink_ = std::jthread([this](std::stop_token stop) { runSink(stop); });
    }
}

AudioOutput::~AudioOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The sink thread, if any, is stopped and joined by its jthread.
}

bool AudioOutput::openDevice(std::string& failure) {
    silenceAlsaDiagnostics();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kPeriodFrames;
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to the device's own format if need be,
    // so the callback always gets our format and period.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        failure = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(self);
    const auto samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    output->mixer_.mix(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream), samples));
}

void AudioOutput::runSink(std::stop_token stop) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(kPeriodFrames) * kChannels);
    std::mutex mutex;
    std::condition_variable_any wake;
    const Clock::time_point start = Clock::now();
    std::uint64_t frames = 0;
    std::unique_lock lock(mutex);
    while (!stop.stop_requested()) {
        mixer_.mix(buffer);
        frames += kPeriodFrames;
        // Deadlines from the start, not from each wake-up, so the sink keeps
        // the sample rate however late a wake-up comes.
        const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::nanoseconds(frames * 1'000'000'000ull / kSampleRate));
        wake.wait_until(lock, stop, due, [] { return false; });
    }
}

}  // namespace platform::audio
