// The audio output of the program in a page. The page has one thread: SDL's
// device there is the page's audio context, whose callback mixes between the
// page's tasks, so nothing is locked and the output never rests (a running
// context costs next to nothing). The browser keeps the context suspended
// until the user's first click or key; the callback then starts pulling from
// the mixer's first sample, so a sound that the first click asks for is heard
// whole. Without a device a timer of the page pulls the mixer in real time
// and discards the samples, so that voices still advance.
#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <span>
#include <vector>

#include "platform/audio/audio_output.h"

namespace platform::audio {
namespace {

constexpr double kSinkPeriodMs = 10;

void reportNoDevice() {
    static bool said = false;
    if (said) return;
    said = true;
    std::fputs("wirsk: Nie można otworzyć wyjścia dźwięku przeglądarki, więc program działa bez dźwięku.\n", stderr);
}

}  // namespace

AudioOutput::AudioOutput(Mixer& mixer) : mixer_(mixer) {
    std::string failure;
    if (openDevice(failure)) return;
    reportNoDevice();
    sinkStart_ = emscripten_get_now();
    sinkTimer_ = emscripten_set_interval(&AudioOutput::pullInPage, kSinkPeriodMs, this);
}

AudioOutput::~AudioOutput() {
    if (sinkTimer_ != 0) emscripten_clear_interval(sinkTimer_);
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::openDevice(std::string& failure) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kPeriodFrames * 4;  // the page's audio runs on its one thread: a longer period rides out a busy frame
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        failure = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
    hasDevice_ = true;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(self);
    const auto samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    output->mixer_.mix(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream), samples));
}

void AudioOutput::pullInPage(void* self) {
    auto* output = static_cast<AudioOutput*>(self);
    // Every frame due since the start, however late the timer comes.
    const double elapsed = emscripten_get_now() - output->sinkStart_;
    const auto due = static_cast<std::uint64_t>(elapsed * kSampleRate / 1000.0);
    static std::vector<std::int16_t> buffer(static_cast<std::size_t>(kPeriodFrames) * kChannels);
    while (output->sinkFrames_ + kPeriodFrames <= due) {
        output->mixer_.mix(buffer);
        output->sinkFrames_ += kPeriodFrames;
    }
}

}  // namespace platform::audio
