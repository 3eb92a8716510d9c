#include "toolkit/media_player.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/text/cp1250.h"
#include "platform/video/media.h"
#include "toolkit/media_file_error.h"

namespace toolkit {

MediaPlayer::MediaPlayer(std::string name) : Control(std::move(name)) { setVisible(false); }

MediaPlayer::~MediaPlayer() {
    close();
    setDisplay(nullptr);
}

void MediaPlayer::setDisplay(Panel* panel) {
    if (display_) {
        display_->setDisplayFrame(nullptr);
        display_->setDisplaySource(nullptr);
    }
    display_ = panel;
    if (display_) display_->setDisplaySource(this);
    showFrame();
}

void MediaPlayer::displayGone() { display_ = nullptr; }

void MediaPlayer::open() {
    close();
    wait_ = false;
    // What is in the file's place is looked at before the engine opens it, so
    // that a FIFO, a device or a file this user may not read is told as such.
    const std::filesystem::path path = readableMediaFile(fileName_);
    auto& app = Application::instance();
    platform::Backend& backend = app.backend();
    try {
        media_ = std::make_unique<platform::video::Media>(path, backend.mixer(), [&backend] { return backend.now(); },
                                                          platform::video::MediaOptions{backend.deterministic()});
    } catch (const platform::Error& e) {
        throw unusableMediaFile(fileName_, path, e);
    }
    shownVersion_ = 0;
    if (!registered_) {
        app.addTimeSource(*this);
        registered_ = true;
    }
    showFrame();
}

platform::video::Media& MediaPlayer::opened(const char* command) {
    if (!media_)
        throw platform::Error(std::string("Nie można wykonać polecenia „") + command +
                              "”: urządzenie multimedialne nie jest otwarte.");
    return *media_;
}

void MediaPlayer::play() {
    auto& media = opened("play");
    const bool waiting = wait_;
    wait_ = false;
    media.play();
    if (waiting) waitForCompletion();
    showFrame();
}

void MediaPlayer::pause() {
    wait_ = false;
    opened("pause").pause();
    showFrame();
}

void MediaPlayer::stop() {
    wait_ = false;
    opened("stop").stop();
    showFrame();
}

void MediaPlayer::close() {
    wait_ = false;
    if (registered_ && Application::exists()) Application::instance().removeTimeSource(*this);
    registered_ = false;
    media_.reset();
    if (display_) display_->setDisplayFrame(nullptr);
}

MediaMode MediaPlayer::mode() {
    if (!media_) return MediaMode::notReady;
    const auto mode = static_cast<MediaMode>(static_cast<int>(media_->mode()));
    showFrame();
    return mode;
}

platform::Duration MediaPlayer::position() const {
    return media_ ? media_->position() : platform::Duration{0};
}

void MediaPlayer::waitForCompletion() {
    // The program stands still meanwhile: no input, no repaint, no timer. The
    // wait ends with the media, earlier if playback stops making progress or
    // the user asks the program to quit.
    // It looks for a quit at least every 50 ms, however far off the media's next change is.
    Application& app = Application::instance();
    media_->waitUntilEnd([&app](platform::Time t) {
        if (app.quitRequested()) return false;
        app.backend().sleepUntil(std::min(t, app.now() + std::chrono::milliseconds(50)));
        return true;
    });
}

void MediaPlayer::showFrame() {
    if (!display_) return;
    if (!media_ || !media_->hasVideo()) {
        display_->setDisplayFrame(nullptr);
        return;
    }
    const std::uint64_t version = media_->frameVersion();
    if (version == shownVersion_ && display_->displayFrame()) return;
    shownVersion_ = version;
    const platform::Image& frame = media_->frame();
    display_->setDisplayFrame(frame.empty() ? nullptr : &frame);
}

std::optional<platform::Time> MediaPlayer::refresh(platform::Time) {
    if (!media_) return std::nullopt;
    // The deadline first: working it out may bring the media to a new
    // picture, which the display then shows at once.
    const std::optional<platform::Time> next = media_->nextDeadline();
    showFrame();
    return next;
}

}  // namespace toolkit
