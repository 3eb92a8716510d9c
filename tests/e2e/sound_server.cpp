/*
 * Runs a private sound server as child processes and drives it from outside through the
 * command-line tools pactl and parec. The constructor makes a temporary folder, brings up a
 * session bus if PipeWire needs one, and calls start(), which launches the daemons and polls pactl
 * until the server answers with its sink in place. The folder ties the parts together: sockets,
 * state and logs lie in it, and address() gives the socket path that both tools connect to. After
 * kill(), start() can run again in the same folder, and record() has to be called anew because
 * kill() drops the recorder.
 */
#include "tests/e2e/sound_server.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// A file that can't be opened gives an empty string, so an error message built from a log that was
// never written still goes out.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Matches don't overlap, as each search resumes after the last match: "aa" is found twice in
// "aaaa". `what` must not be empty, or the search would never advance.
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace

SoundServer::SoundServer(Kind kind) : kind_(kind) {
    // A short path of its own: the sockets' full names must fit in a sockaddr_un.
    char folder[] = "/tmp/wirsk-e2e-sound-XXXXXX";
    // mkdtemp writes the chosen name over the X's, which is why the template is a writable array
    // and is copied to runtime_ only afterwards.
    if (!::mkdtemp(folder)) throw std::runtime_error("cannot make a runtime folder for the sound server");
    runtime_ = folder;
    try {
        if (kind_ == Kind::pipeWire) {
            ChildOptions options;
            options.standardError = runtime_ / "dbus.log";
            bus_.emplace(std::vector<std::string>{"dbus-daemon", "--session", "--nofork",
                                                  "--address=unix:path=" + (runtime_ / "bus").string()},
                         options);
            const auto until = std::chrono::steady_clock::now() + 10s;
            // The socket's appearance in the folder is the sign that the bus is up; the PipeWire
            // daemons are given this address, so they must not start earlier.
            while (!std::filesystem::exists(runtime_ / "bus")) {
                if (!bus_->running() || std::chrono::steady_clock::now() > until)
                    throw std::runtime_error("dbus-daemon did not start: " + readAll(runtime_ / "dbus.log"));
                std::this_thread::sleep_for(20ms);
            }
        }
        start();
    } catch (...) {
        // The destructor doesn't run for an object whose constructor threw, so the children and
        // the folder are cleared here, the daemons before the bus they use.
        daemons_.clear();
        bus_.reset();
        std::filesystem::remove_all(runtime_);
        throw;
    }
}

SoundServer::~SoundServer() {
    recorder_.reset();
    kill();
    bus_.reset();
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which would end the
    // program inside a destructor.
    std::filesystem::remove_all(runtime_, ec);
}

std::string SoundServer::address() const {
    // Must agree with the socket start() passes to PulseAudio, and with PULSE_RUNTIME_PATH in
    // serverOptions() for PipeWire.
    return "unix:" + (runtime_ / (kind_ == Kind::pulseAudio ? "native" : "pulse/native")).string();
}

ChildOptions SoundServer::serverOptions(const std::string& log) const {
    ChildOptions options;
    // Everything they keep, in the runtime folder; no user's session reached.
    options.environment = {{"HOME", runtime_.string()},
                           {"XDG_RUNTIME_DIR", runtime_.string()},
                           {"XDG_CONFIG_HOME", (runtime_ / "config").string()},
                           {"XDG_STATE_HOME", (runtime_ / "state").string()},
                           // pipewire-pulse puts its socket there as well: in pulse/ beside PipeWire's.
                           {"PULSE_RUNTIME_PATH",
                            (runtime_ / (kind_ == Kind::pulseAudio ? "runtime" : "pulse")).string()},
                           {"PULSE_STATE_PATH", (runtime_ / "state").string()},
                           {"PIPEWIRE_RUNTIME_DIR", runtime_.string()},
                           {"PULSE_SERVER", ""},
                           {"DISPLAY", ""},
                           {"WAYLAND_DISPLAY", ""},
                           {"DBUS_SESSION_BUS_ADDRESS",
                            kind_ == Kind::pipeWire ? "unix:path=" + (runtime_ / "bus").string() : "disabled:"}};
    options.standardError = runtime_ / log;
    options.standardOutput = runtime_ / (log + ".out");
    return options;
}

void SoundServer::startDaemon(std::vector<std::string> argv, const std::string& log) {
    daemons_.emplace_back(std::move(argv), serverOptions(log));
}

int SoundServer::pactl(std::vector<std::string> arguments, std::string* output) {
    arguments.insert(arguments.begin(), "pactl");
    ChildOptions options;
    options.environment["PULSE_SERVER"] = address();
    return runToEnd(arguments, options, 10s, output);
}

void SoundServer::waitUntilAnswering(const std::string& log) {
    const auto until = std::chrono::steady_clock::now() + 30s;
    // Being started is not enough: only a successful pactl call shows that the socket accepts
    // clients. One daemon ending is enough to give up, even if the others still run.
    while (pactl({"info"}) != 0) {
        bool running = true;
        for (ChildProcess& d : daemons_) running = running && d.running();
        if (!running || std::chrono::steady_clock::now() > until)
            throw std::runtime_error("the sound server did not start: " + readAll(runtime_ / log));
        std::this_thread::sleep_for(50ms);
    }
}

void SoundServer::start() {
    // Numbers the logs, so a restart writes pulseaudio-2.log and leaves pulseaudio-1.log as it
    // was.
    const std::string n = std::to_string(++starts_);
    if (kind_ == Kind::pulseAudio) {
        // Without the default script (-n) it loads only what it is told; as
        // root it warns that it is meant for a user, and runs.
        startDaemon({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                     "--log-target=stderr", "--log-level=notice",
                     "--load=module-null-sink sink_name=e2e rate=48000 channels=2",
                     "--load=module-native-protocol-unix auth-anonymous=1 socket=" + (runtime_ / "native").string()},
                    "pulseaudio-" + n + ".log");
        waitUntilAnswering("pulseaudio-" + n + ".log");
        return;
    }
    startDaemon({"pipewire"}, "pipewire-" + n + ".log");
    startDaemon({"wireplumber"}, "wireplumber-" + n + ".log");
    startDaemon({"pipewire-pulse"}, "pipewire-pulse-" + n + ".log");
    waitUntilAnswering("pipewire-pulse-" + n + ".log");
    // The sink, once the session manager is up to take it.
    const auto until = std::chrono::steady_clock::now() + 30s;
    // Retried because the layer can answer pactl before a sink can be loaded.
    while (pactl({"load-module", "module-null-sink", "sink_name=e2e", "rate=48000", "channels=2"}) != 0) {
        if (std::chrono::steady_clock::now() > until)
            throw std::runtime_error("PipeWire takes no null sink: " +
                                     readAll(runtime_ / ("wireplumber-" + n + ".log")));
        std::this_thread::sleep_for(100ms);
    }
    // The session manager makes it the default once it sees it.
    for (std::string info; pactl({"info"}, &info) != 0 || info.find("Default Sink: e2e") == std::string::npos;) {
        // The same 30 seconds cover loading the sink and making it the default.
        if (std::chrono::steady_clock::now() > until)
            throw std::runtime_error("PipeWire does not take e2e as its default sink: " + info);
        std::this_thread::sleep_for(50ms);
        // Its status is ignored, since the loop's next "info" decides whether the request took
        // effect.
        pactl({"set-default-sink", "e2e"});
    }
}

void SoundServer::kill() {
    recorder_.reset();
    // The PulseAudio layer first, then the session manager, then PipeWire.
    for (auto d = daemons_.rbegin(); d != daemons_.rend(); ++d)
        if (d->running()) {
            ::kill(d->pid(), SIGKILL);
            // Waits for the process to end before going on, as start() will reuse its socket path.
            d->waitFor(10s);
        }
    // waitUntilAnswering() checks each entry, so a dead daemon left here would make the next
    // start() fail.
    daemons_.clear();
}

void SoundServer::record(const std::filesystem::path& file) {
    recorder_.reset();
    ChildOptions options;
    options.environment["PULSE_SERVER"] = address();
    options.standardOutput = file;
    options.standardError = runtime_ / "parec.log";
    // At 48000 frames of 2 channels and 2 bytes, a second takes 192000 bytes, so 20 ms of latency
    // is 3840 bytes.
    recorder_.emplace(std::vector<std::string>{"parec", "--device=e2e.monitor", "--format=s16le", "--rate=48000",
                                               "--channels=2", "--raw", "--latency-msec=20"},
                      options);
    // Recording once samples come.
    const auto until = std::chrono::steady_clock::now() + 10s;
    // Existence is tested first because file_size throws on a missing file.
    while (!std::filesystem::exists(file) || std::filesystem::file_size(file) == 0) {
        if (!recorder_->running() || std::chrono::steady_clock::now() > until)
            throw std::runtime_error("parec does not record: " + readAll(runtime_ / "parec.log"));
        std::this_thread::sleep_for(20ms);
    }
}

int SoundServer::runningStreams() {
    std::string out;
    if (pactl({"list", "sink-inputs"}, &out) != 0) throw std::runtime_error("pactl cannot list the streams");
    // Two playing streams and one with "Corked: yes" give 2.
    return count(out, "Corked: no");
}

}  // namespace e2e
