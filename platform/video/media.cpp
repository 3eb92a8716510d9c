#include "platform/video/media.h"

#include <algorithm>

#include "platform/video/pipeline.h"

namespace platform::video {

namespace {
// How soon to look again when the next change is not known yet.
constexpr Duration kPollInterval = std::chrono::milliseconds(10);
// How long playback may stand still before a blocking wait gives up.
constexpr Duration kStallLimit = std::chrono::seconds(1);
}  // namespace

struct Media::Impl {
    Impl(const std::filesystem::path& path, audio::Mixer& mixer, std::function<Time()> clock, MediaOptions options)
        : path(path), mixer(mixer), clock(std::move(clock)), options(options),
          pipeline(std::make_unique<Pipeline>(path, mixer, options.deterministic, options.ffmpeg)) {}
    // The pipeline goes first: its decoder keeps the pixels of the picture on
    // display as the previous picture's.
    ~Impl() { pipeline.reset(); }

    bool hasAudio() const { return pipeline->info().hasAudio; }

    Duration position() {
        if (hasAudio()) return pipeline->soundPosition();
        Duration p = clockBase;
        if (clockSince) p += clock() - *clockSince;
        pipeline->setClockPosition(p);
        return p;
    }

    // Holds the voice and the clock where they are.
    void hold() {
        if (clockSince) {
            clockBase += clock() - *clockSince;
            clockSince.reset();
        }
        pipeline->hold();
    }

    // Brings the picture and the mode up to the position.
    void refresh() {
        position();
        if (pipeline->takeDuePicture(shown)) ++version;
        if (mode == Mode::playing && pipeline->ended()) {
            hold();
            mode = Mode::stopped;
            atEnd = true;
            if (pipeline->takeDuePicture(shown)) ++version;
        }
    }

    std::filesystem::path path;
    audio::Mixer& mixer;
    std::function<Time()> clock;
    MediaOptions options;
    std::unique_ptr<Pipeline> pipeline;
    Mode mode = Mode::open;
    bool atEnd = false;
    // The clock of media without sound: position at the last hold, and since when it runs.
    Duration clockBase{0};
    std::optional<Time> clockSince;
    Image shown;
    std::uint64_t version = 0;
};

Media::Media(const std::filesystem::path& path, audio::Mixer& mixer, std::function<Time()> clock,
             MediaOptions options)
    : impl_(std::make_unique<Impl>(path, mixer, std::move(clock), options)) {}

Media::~Media() = default;

void Media::play() {
    Impl& m = *impl_;
    m.refresh();
    if (m.mode == Mode::playing) return;
    if (m.atEnd) {
        // From the beginning: a fresh playback; the last picture stays until the first new one.
        auto fresh = std::make_unique<Pipeline>(m.path, m.mixer, m.options.deterministic, m.options.ffmpeg);
        m.pipeline = std::move(fresh);
        m.atEnd = false;
        m.clockBase = Duration(0);
    }
    if (!m.hasAudio()) m.clockSince = m.clock();
    m.pipeline->run();
    m.mode = Mode::playing;
}

void Media::pause() {
    Impl& m = *impl_;
    m.refresh();
    if (m.mode != Mode::playing && m.mode != Mode::open) return;
    m.hold();
    m.mode = Mode::paused;
}

void Media::stop() {
    Impl& m = *impl_;
    m.refresh();
    m.hold();
    m.mode = Mode::stopped;
}

Mode Media::mode() {
    impl_->refresh();
    return impl_->mode;
}

bool Media::hasVideo() const { return impl_->pipeline->info().hasVideo; }
bool Media::hasAudio() const { return impl_->hasAudio(); }
int Media::width() const { return impl_->pipeline->info().width; }
int Media::height() const { return impl_->pipeline->info().height; }
Duration Media::length() const { return impl_->pipeline->info().length; }

Duration Media::position() { return impl_->position(); }

const Image& Media::frame() {
    impl_->refresh();
    return impl_->shown;
}

std::uint64_t Media::frameVersion() {
    impl_->refresh();
    return impl_->version;
}

std::optional<Time> Media::nextDeadline() {
    Impl& m = *impl_;
    m.refresh();
    if (m.mode != Mode::playing) return std::nullopt;
    const Duration position = m.position();
    const std::optional<Duration> next = m.pipeline->nextChange();
    const Duration wait = next && *next > position ? *next - position : kPollInterval;
    return m.clock() + wait;
}

bool Media::waitUntilEnd(const std::function<bool(Time)>& sleepUntil) {
    Impl& m = *impl_;
    Duration lastPosition = position();
    Time lastMove = m.clock();
    while (mode() == Mode::playing) {
        const std::optional<Time> deadline = nextDeadline();
        if (!deadline) break;
        if (!sleepUntil(*deadline)) break;
        const Duration p = position();
        const Time now = m.clock();
        if (p != lastPosition) {
            lastPosition = p;
            lastMove = now;
        } else if (now - lastMove > kStallLimit) {
            break;
        }
    }
    return m.atEnd;
}

}  // namespace platform::video
