#pragma once
// A sound server of the test's own, in a runtime folder of its own, with one
// null sink, "e2e", for the program to play into and no sound card: a
// PulseAudio daemon, or PipeWire with its PulseAudio layer (pipewire,
// wireplumber and pipewire-pulse, on a session bus of their own). Either
// way the program reaches it through PULSE_SERVER. What the sink plays is
// recorded from its monitor by parec, as the raw stereo 16-bit samples at
// 48000 Hz that AudioCapture reads. The server can be killed and started
// again on the same address, as a user's server restarts under a running
// program.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"

namespace e2e {

class SoundServer {
public:
    enum class Kind { pulseAudio, pipeWire };

    // Starts the server and waits until its sink is there; throws
    // std::runtime_error (with the server's log) when it does not come up.
    // Its logs and recordings go into its runtime folder, removed by the
    // destructor.
    explicit SoundServer(Kind kind);
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // The address for PULSE_SERVER.
    std::string address() const;
    // A file for a recording, in the server's folder.
    std::filesystem::path recordingFile(const std::string& name) const { return runtime_ / (name + ".raw"); }

    // Kills the server at once (SIGKILL), as a crash does; the recording ends with it.
    void kill();
    // Starts it again on the same address (after kill).
    void start();

    // Records the sink's monitor into `file` from now on (a new file each time).
    void record(const std::filesystem::path& file);

    // The playback streams on the server that are not corked: the ones that
    // keep its sink running.
    int runningStreams();

private:
    ChildOptions serverOptions(const std::string& log) const;
    void startDaemon(std::vector<std::string> argv, const std::string& log);
    // Runs pactl on the server; its status, standard output in `output`.
    int pactl(std::vector<std::string> arguments, std::string* output = nullptr);
    void waitUntilAnswering(const std::string& log);

    Kind kind_;
    std::filesystem::path runtime_;
    int starts_ = 0;
    std::optional<ChildProcess> bus_;            // PipeWire's session bus, kept across restarts
    std::vector<ChildProcess> daemons_;          // in the order started
    std::optional<ChildProcess> recorder_;
};

}  // namespace e2e
