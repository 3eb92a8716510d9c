#pragma once
// Captions over a picture: the caption of the moment of a SubRip file, drawn
// as a line or two of light text on dark bands along the component's bottom
// edge, or along its top edge for a caption placed at the top ({\an8}); see
// caption_layout.h. The moment is where a position source says playback stands: a media
// player's position, or any other. The component takes no mouse input, so it
// may lie over controls that do. Hidden, it draws nothing but keeps following.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/time.h"
#include "platform/video/subrip.h"
#include "toolkit/application.h"
#include "toolkit/caption_layout.h"
#include "toolkit/control.h"

namespace toolkit {

class MediaPlayer;

class Subtitles : public Control, private TimeSource {
public:
    explicit Subtitles(std::string name = {});
    ~Subtitles() override;

    // Reads the captions from the media folder file named by a Windows path
    // (Windows-1250); without such a file there are none, and nothing shows.
    void loadFile(const std::string& fileName);
    void setCaptions(platform::video::Captions captions);
    bool hasCaptions() const { return !captions_.entries.empty(); }

    // Where playback stands; nothing while nothing plays.
    using PositionSource = std::function<std::optional<platform::Duration>()>;
    void follow(PositionSource source);
    void follow(MediaPlayer& player);

    // The caption of the moment (UTF-8), shown or not; empty when there is none.
    const std::string& currentText() const { return current_; }
    platform::video::CaptionPlace currentPlace() const { return place_; }

    void setVisible(bool visible) override;
    Control* hitTest(platform::Point) override { return nullptr; }
    void paintEvent(Painter& painter) override;
    // The bands of the caption of the moment; nothing without one.
    platform::Rect paintedPart() override;

private:
    std::optional<platform::Time> refresh(platform::Time now) override;
    void update();

    platform::video::Captions captions_;
    PositionSource source_;
    std::string current_;
    platform::video::CaptionPlace place_ = platform::video::CaptionPlace::bottom;
    // The caption's lines as drawn, made once for each caption, place and
    // size: the panel beneath repaints with every video frame.
    struct DrawnLine {
        CaptionLine layout;
        platform::Image text;
    };
    // The lines of the caption of the moment, made again when it changed.
    const std::vector<DrawnLine>& drawnLines();
    std::vector<DrawnLine> lines_;
    std::string linesFor_;
    platform::video::CaptionPlace linesPlace_ = platform::video::CaptionPlace::bottom;
    std::pair<int, int> linesSize_{-1, -1};
    bool registered_ = false;
};

}  // namespace toolkit
