#pragma once
// The program's audio output: the SDL audio device at 48000 Hz, stereo,
// 16-bit, with a period of kPeriodFrames frames, pulling the mixer from its
// callback. When no device can be opened the program goes on without sound:
// one line on standard error says so, and a sink of our own pulls the mixer
// in real time on a thread of its own and discards the samples, so that
// voices still advance and a caller waiting for a sound still returns.
// SDL_AUDIODRIVER chooses the driver as usual; with "disk" and
// SDL_DISKAUDIOFILE the output is written to that file.
//
// While nothing plays the output rests and no thread of it wakes: the device's
// thread is held at the device's lock a quarter of a second after the last
// sound has ended, and the sink waits; a voice added to the mixer lets either go on at once, so that
// a cue reaches the output within the period as before.
#include <condition_variable>
#include <cstdint>
#include <mutex>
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
    // Holds the device while the mixer is idle, on a thread of its own (the
    // device's lock is taken and given back by the same thread).
    void runKeeper(std::stop_token stop);
    void wake();

    // Silent periods after which the output rests: a quarter of a second.
    static constexpr int kRestAfterPeriods = kSampleRate / 4 / kPeriodFrames;

    Mixer& mixer_;
    int idlePeriods_ = 0;  // silent periods in a row, counted by the callback
    std::mutex restMutex_;
    std::condition_variable_any restChanged_;
    bool idleSeen_ = false;  // the callback mixed the last of the voices
    bool woken_ = false;     // a voice was added since the keeper last looked
    std::jthread keeper_;
    bool subsystem_ = false;
    std::uint32_t device_ = 0;
    std::string driver_;
    std::jthread sink_;
};

}  // namespace platform::audio
