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
    mixer_.setWakeListener([this] { wake(); });
    std::string failure;
    if (!openDevice(failure)) {
        reportNoDevice(failure);
        sink_ = std::jthread([this](std::stop_token stop) { runSink(stop); });
    } else {
        hasDevice_ = true;
        // SDL's disk driver starts its file anew at every opening: there the
        // device rests open, its thread held.
        restClosed_ = driver_ != "disk";
        // SDL says a lost device through its events: the watch needs them running.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
            events_ = true;
            SDL_AddEventWatch(&AudioOutput::watchEvents, this);
        }
        keeper_ = std::jthread([this](std::stop_token stop) { runKeeper(stop); });
    }
}

AudioOutput::~AudioOutput() {
    mixer_.setWakeListener({});
    if (events_) {
        SDL_DelEventWatch(&AudioOutput::watchEvents, this);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // The keeper gives the device back before it is closed.
    if (keeper_.joinable()) {
        keeper_.request_stop();
        keeper_.join();
    }
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The sink thread, if any, is stopped and joined by its jthread.
}

bool AudioOutput::openDevice(std::string& failure) {
    silenceAlsaDiagnostics();
    if (!subsystem_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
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
    idlePeriods_ = 0;
    // No changes allowed: SDL converts to the device's own format if need be,
    // so the callback always gets our format and period.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        failure = SDL_GetError();
        if (!hasDevice_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystem_ = false;
        }
        return false;
    }
    // Named once: a device opened again later is of the same driver, and
    // driver() may be asked meanwhile.
    if (const char* name = SDL_GetCurrentAudioDriver(); name && !hasDevice_) driver_ = name;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::wake() {
    {
        std::lock_guard lock(restMutex_);
        woken_ = true;
    }
    restChanged_.notify_all();
}

int AudioOutput::watchEvents(void* self, SDL_Event* event) {
    if (event->type != SDL_AUDIODEVICEREMOVED || event->adevice.iscapture) return 0;
    auto* output = static_cast<AudioOutput*>(self);
    {
        std::lock_guard lock(output->restMutex_);
        output->removedSeen_ = true;
    }
    output->restChanged_.notify_all();
    return 0;
}

void AudioOutput::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(self);
    const auto samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    output->mixer_.mix(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream), samples));
    if (!output->mixer_.idle()) {
        output->idlePeriods_ = 0;
        return;
    }
    // Said once a rest, after a little silence (the end of a sound goes
    // through the device whole, and quick clicks do not stop and start it
    // each time): the keeper then rests the device.
    if (++output->idlePeriods_ != kRestAfterPeriods) return;
    std::lock_guard lock(output->restMutex_);
    output->idleSeen_ = true;
    output->restChanged_.notify_all();
}

bool AudioOutput::waitForVoice(std::unique_lock<std::mutex>& lock, std::stop_token stop) {
    woken_ = false;
    if (mixer_.idle()) restChanged_.wait(lock, stop, [this] { return woken_; });
    return !stop.stop_requested();
}

void AudioOutput::runKeeper(std::stop_token stop) {
    std::unique_lock lock(restMutex_);
    while (!stop.stop_requested()) {
        if (device_ != 0) {
            // Playing, until the callback says that the sound has ended;
            // meanwhile looking whether the device went away (its sound
            // server ended or restarted) when SDL says a device was removed,
            // and once in a while in case that was missed.
            bool lost = false;
            while (!idleSeen_ && !lost && !stop.stop_requested()) {
                restChanged_.wait_for(lock, stop, kWatchInterval, [this] { return idleSeen_ || removedSeen_; });
                removedSeen_ = false;
                lost = !idleSeen_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
            }
            if (stop.stop_requested()) break;
            idleSeen_ = false;
            if (lost) {
                // Said at once; the sound goes on through a device opened
                // anew, on the server that is there now, or in silence.
                lock.unlock();
                SDL_CloseAudioDevice(device_);
                device_ = 0;
                reportTrouble();
                reopenOrPull(stop);
                lock.lock();
                continue;
            }
            if (!restClosed_) {
                lock.unlock();
                // The device's thread stops at its next period, once the
                // period mixed now has gone to the device.
                SDL_LockAudioDevice(device_);
                lock.lock();
                const bool goOn = waitForVoice(lock, stop);
                idlePeriods_ = 0;
                SDL_UnlockAudioDevice(device_);
                if (!goOn) break;
                continue;
            }
            // Closed, so that the sound server sees no stream of ours and
            // lets its output rest. Paused first: from then on nothing is
            // mixed, so a sound that began since the callback saw silence
            // keeps its start, for this device going on or the next one
            // (what the device was given is lost when it closes).
            lock.unlock();
            SDL_PauseAudioDevice(device_, 1);
            if (!mixer_.idle()) {
                idlePeriods_ = 0;
                SDL_PauseAudioDevice(device_, 0);
                lock.lock();
                continue;
            }
            SDL_CloseAudioDevice(device_);
            device_ = 0;
            lock.lock();
        }
        if (!waitForVoice(lock, stop)) break;
        lock.unlock();
        reopenOrPull(stop);
        lock.lock();
    }
}

void AudioOutput::reopenOrPull(std::stop_token stop) {
    // Without a device the sound is pulled in silence, in real time, and a
    // device is tried again every second while it lasts (a server that
    // restarts is back in a moment); the next sound tries again as well.
    for (;;) {
        std::string failure;
        if (openDevice(failure)) {
            troubleSaid_ = false;
            return;
        }
        reportTrouble();
        if (pullSilently(stop, kRetryInterval) || stop.stop_requested()) return;
    }
}

void AudioOutput::reportTrouble() {
    if (troubleSaid_) return;
    troubleSaid_ = true;
    std::fputs("wirsk: Dźwięk został przerwany: serwer dźwięku (PipeWire albo PulseAudio) nie odpowiada. Program "
               "spróbuje go wznowić przy następnym dźwięku.\n",
               stderr);
}

bool AudioOutput::pullSilently(std::stop_token stop, std::optional<std::chrono::milliseconds> limit) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(kPeriodFrames) * kChannels);
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    const Clock::time_point start = Clock::now();
    std::uint64_t frames = 0;
    int idlePeriods = 0;
    while (!stop.stop_requested()) {
        idlePeriods = mixer_.idle() ? idlePeriods + 1 : 0;
        if (idlePeriods > kRestAfterPeriods) return true;
        if (limit && Clock::now() - start >= *limit) return false;
        mixer_.mix(buffer);
        frames += kPeriodFrames;
        // Deadlines from the start, not from each wake-up, so the sink keeps
        // the sample rate however late a wake-up comes.
        const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::nanoseconds(frames * 1'000'000'000ull / kSampleRate));
        wake.wait_until(lock, stop, due, [] { return false; });
    }
    return false;
}

void AudioOutput::runSink(std::stop_token stop) {
    std::unique_lock rest(restMutex_);
    while (!stop.stop_requested()) {
        rest.unlock();
        pullSilently(stop, std::nullopt);
        rest.lock();
        // Nothing to pull: the sink sleeps until a voice comes, and keeps
        // time from then on.
        if (!waitForVoice(rest, stop)) break;
    }
}

}  // namespace platform::audio
