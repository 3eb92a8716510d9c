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
// While nothing plays the output rests and no thread of it wakes: a quarter of
// a second after the last sound has ended the device is closed, so that the
// sound server sees no stream and lets its own output rest, and the sink
// waits; a voice added to the mixer opens the device again (or lets the sink
// go on) at once. (SDL's disk driver would start its file anew at each
// opening: there the device stays open and its thread is held at its lock.)
// A sound server that goes away under the program (restarted, ended) is
// said in one line on standard error as soon as SDL reports the device lost
// (a watch on its events wakes the keeper, which otherwise sleeps while a
// sound plays, looking only once a second); the sound
// goes on through a device opened anew on the server that is there then, or,
// with none, in silence, trying again every second and at the next sound.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/mixer.h"

union SDL_Event;

namespace platform::audio {

class AudioOutput {
public:
    // Starts pulling `mixer`, which must outlive the output.
    explicit AudioOutput(Mixer& mixer);
    // Stops the device or the sink; the mixer is not pulled any more.
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // True when an SDL device could be opened at the start; false when the
    // silent sink runs instead.
    bool hasDevice() const { return hasDevice_; }
    // The SDL driver in use ("pulseaudio", "alsa", "disk"...), empty without a device.
    const std::string& driver() const { return driver_; }

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);
    bool openDevice(std::string& failure);

    Mixer& mixer_;
    bool subsystem_ = false;
    bool hasDevice_ = false;
    std::uint32_t device_ = 0;
    std::string driver_;
#if defined(__EMSCRIPTEN__)
    // In a page, which has one thread: the device's callback runs between the
    // page's tasks, and without a device a timer of the page pulls the mixer
    // (web_audio_output.cpp).
    static void pullInPage(void* self);
    long sinkTimer_ = 0;
    double sinkStart_ = 0;        // page time, in milliseconds, of frame 0
    std::uint64_t sinkFrames_ = 0;  // frames pulled since then
#else
    void runSink(std::stop_token stop);
    // Rests the device while the mixer is idle, on a thread of its own (the
    // device's lock is taken and given back by the same thread, the device
    // closed and opened again by it).
    void runKeeper(std::stop_token stop);
    // Pulls the mixer in real time, discarding the samples, until it has
    // been idle for a rest's time (true) or for at most `limit` (false).
    bool pullSilently(std::stop_token stop, std::optional<std::chrono::milliseconds> limit);
    // With restMutex_ held: until a voice comes (false when asked to stop).
    bool waitForVoice(std::unique_lock<std::mutex>& lock, std::stop_token stop);
    // Opens the device for a sound that has come; without one, pulls that
    // sound in silence to its end.
    void reopenOrPull(std::stop_token stop);
    // Says once, until a device opens again, that the sound server went away.
    void reportTrouble();
    void wake();
    // SDL's event watch: a device removed wakes the keeper to look at its own.
    static int watchEvents(void* self, SDL_Event* event);

    // Silent periods after which the output rests: a quarter of a second.
    static constexpr int kRestAfterPeriods = kSampleRate / 4 / kPeriodFrames;
    // How often a playing device is looked at for having gone away when no
    // event has said so (SDL says it at once; this is for an event missed),
    // and how often a sound that plays in silence for want of a device tries
    // again.
    static constexpr std::chrono::milliseconds kWatchInterval{1000};
    static constexpr std::chrono::milliseconds kRetryInterval{1000};

    int idlePeriods_ = 0;  // silent periods in a row, counted by the callback
    std::mutex restMutex_;
    std::condition_variable_any restChanged_;
    bool idleSeen_ = false;  // the callback mixed the last of the voices
    bool woken_ = false;     // a voice was added since the keeper last looked
    bool removedSeen_ = false;  // SDL said that an output device was removed
    bool events_ = false;       // the events subsystem taken for the watch
    std::jthread keeper_;
    bool restClosed_ = true;  // rests by closing the device (not by holding its thread)
    bool troubleSaid_ = false;
    std::jthread sink_;
#endif
};

}  // namespace platform::audio
