#pragma once
// The media player component: plays a video into a panel, or a wave sound,
// by file name. Its mode tells what it is doing (0 not ready, 1 stopped,
// 2 playing, 3 recording, 4 seeking, 5 paused, 6 open). With Wait set, the
// next command blocks the program until it has completed: no input, no
// repaint, no timer. The player closes its file when it is destroyed.
#include <memory>
#include <string>

#include "toolkit/application.h"
#include "toolkit/control.h"
#include "toolkit/panel.h"

namespace platform::video {
class Media;
}

namespace toolkit {

enum class MediaMode : int { notReady = 0, stopped = 1, playing = 2, recording = 3, seeking = 4, paused = 5, open = 6 };

class MediaPlayer : public Control, private TimeSource, private DisplaySource {
public:
    explicit MediaPlayer(std::string name = {});
    ~MediaPlayer() override;

    // The file, as a Windows path (Windows-1250) in the media folder.
    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string fileName) { fileName_ = std::move(fileName); }
    // The panel the video is shown in, at its own size from the panel's corner.
    void setDisplay(Panel* panel);
    Panel* display() const { return display_; }
    // Whether the next command waits for its completion.
    void setWait(bool wait) { wait_ = wait; }
    bool wait() const { return wait_; }

    // Each throws platform::Error with the user's message when the file cannot be played.
    void open();
    void play();
    void pause();
    void stop();
    void close();
    // Asking the media its mode may bring it to a new picture: the display
    // shows that one from then on (so what it composes is never older than
    // what the media holds, whose previous picture has gone back for reuse).
    MediaMode mode();
    // How far playback has come from the beginning of the file; 0 when none is open.
    platform::Duration position() const;

private:
    std::optional<platform::Time> refresh(platform::Time now) override;
    void displayGone() override;
    void showFrame();
    void waitForCompletion();
    platform::video::Media& opened(const char* command);

    std::string fileName_;
    Panel* display_ = nullptr;
    bool wait_ = false;
    bool registered_ = false;
    std::unique_ptr<platform::video::Media> media_;
    std::uint64_t shownVersion_ = 0;
};

}  // namespace toolkit
