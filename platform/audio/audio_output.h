#pragma once
// The program's audio output: the SDL audio device at 48000 Hz, stereo,
// 16-bit, with a period of kPeriodFrames frames, pulling the mixer from its
// callback. When no device can be opened the program goes on without sound:
// one line on standard error says so, and a sink of our own pulls the mixer
// in real time on a thread of its own and discards the samples, so that
// voices still advance and a caller waiting for a sound still returns.
// SDL_AUDIODRIVER chooses the driver as usual; with "disk" and
// SDL_DISKAUDIOFILE the output is written to that file.
#include <cstdint>
#include <string>
#include <thread>

#include "platform/audio/mixer.h"

namespace platform::audio {

class AudioOutput {
public:
    // Starts pulling `mixer`, which must outlive the output.
    explicit AudioOutput(Mixer& mixer);
    // Stops the device or the sink; the mixer is not pulled any more.
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // True when an SDL device plays; false when the silent sink runs instead.
    bool hasDevice() const { return device_ != 0; }
    // The SDL driver in use ("pulseaudio", "alsa", "disk"...), empty without a device.
    const std::string& driver() const { return driver_; }

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);
    bool openDevice(std::string& failure);
    void runSink(std::stop_token stop);

    Mixer& mixer_;
    bool subsystem_ = false;
    std::uint32_t device_ = 0;
    std::string driver_;
    std::jthread sink_;
};

}  // namespace platform::audio
