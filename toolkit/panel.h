#pragma once
// A panel: a flat coloured window holding children. A media player can use it
// as its display: the video is drawn at its own size from the panel's
// top-left corner, cut at the panel's edges, beneath the panel's children.
#include "platform/graphics/image.h"
#include "toolkit/control.h"

namespace toolkit {

class Panel : public WinControl {
public:
    explicit Panel(std::string name = {}) : WinControl(std::move(name)) {}

    platform::Pixel color() const { return color_; }
    void setColor(platform::Pixel color) { color_ = color; invalidate(); }

    // The picture a media player shows in the panel; nullptr for none. The
    // player keeps it alive for as long as it is set.
    void setDisplayFrame(const platform::Image* frame);
    const platform::Image* displayFrame() const { return frame_; }

protected:
    void paintBackground(Painter& painter) override;

private:
    platform::Pixel color_ = platform::colors::buttonFace;
    const platform::Image* frame_ = nullptr;
};

}  // namespace toolkit
