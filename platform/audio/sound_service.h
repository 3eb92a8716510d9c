#pragma once
// The program's sound service, in place of the platform's PlaySound: plays a
// wave file given by its Windows path, one sound at a time for the program.
// A new request ends the sound playing at once and starts the new one from
// its beginning; nothing is queued or mixed. A name that names no playable
// wave plays the default alert instead, unless the request says not to. A
// file that is there but cannot be played (damaged, in a form the program
// does not decode, not readable by this user, or a FIFO, a device, a folder,
// a broken link in its place) is also told on standard error, once a file.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/time.h"

namespace platform::audio {

// Request flags, with the platform's values.
namespace sound_flags {
// Returns only when the sound has played to its end.
inline constexpr unsigned kSync = 0x0000;
// Starts the sound and returns at once.
inline constexpr unsigned kAsync = 0x0001;
// A name that cannot be played stays silent instead of playing the default alert.
inline constexpr unsigned kNoDefault = 0x0002;
// Refuses the request while a sound is still playing, instead of ending it.
inline constexpr unsigned kNoStop = 0x0010;
// The name is a sound alias. The program defines no aliases, so such a name
// is never found.
inline constexpr unsigned kAlias = 0x00010000;
// The name is a file path. Without kAlias a name is taken as a path anyway.
inline constexpr unsigned kFilename = 0x00020000;
}  // namespace sound_flags

class SampleVoice;
struct Wave;

class SoundService {
public:
    // Blocks the calling thread until `ended()` is true, for a synchronous
    // request; `length` is the sound's playing time. The real backend waits in
    // real time while its audio device pulls the mixer; the headless backend
    // advances its virtual clock instead.
    using WaitHook = std::function<void(Duration length, const std::function<bool()>& ended)>;

    // Plays through `mixer`, which must outlive the service. Without a hook,
    // a synchronous request polls in real time, for at most the sound's
    // length and a second more.
    explicit SoundService(Mixer& mixer, WaitHook wait = {});
    ~SoundService();
    SoundService(const SoundService&) = delete;
    SoundService& operator=(const SoundService&) = delete;

    // The platform's PlaySound. `name` is an 8-bit Windows path, mapped to the
    // host by the media folder. An empty name ends the sound playing. Returns
    // true when the named sound started (or, for an empty name, when the
    // sound was stopped); false when it could not be played, whether the
    // default alert sounds in its place or not, or when kNoStop refused it.
    bool playSound(std::string_view name, unsigned flags);
    // Ends the sound playing, if any.
    void stop();

    static constexpr std::string_view kDefaultAlertName = "default alert";

    struct Status {
        // The name as it was asked for, or kDefaultAlertName when the alert
        // plays in its place; empty when nothing was asked for or after stop().
        std::string name;
        bool defaultAlert = false;
        // Whether its samples are still being played.
        bool playing = false;
        // How much of it has been played so far.
        Duration position{0};
    };
    Status status() const;

private:
    class Channel;

    void start(std::shared_ptr<SampleVoice> voice, std::string name, bool isDefault);
    // The wave a request names, decoded; nothing when it names none that plays.
    std::shared_ptr<const Wave> load(std::string_view name, unsigned flags);
    // Writes `message` on standard error, unless it was written for `file` before.
    void reportOnce(const std::filesystem::path& file, const std::string& message);

    struct KeptSound {
        std::filesystem::path path;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        std::shared_ptr<const Wave> wave;
    };

    Mixer& mixer_;
    WaitHook wait_;
    std::vector<KeptSound> kept_;  // the cues played so far, decoded (GUI thread)
    std::vector<std::filesystem::path> reported_;  // files told on standard error (GUI thread)
    std::shared_ptr<Channel> channel_;
    mutable std::mutex mutex_;
    std::string name_;
    bool defaultAlert_ = false;
};

}  // namespace platform::audio
