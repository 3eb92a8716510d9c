#pragma once
// A panel: a flat coloured window holding children. A media player can use it
// as its display: the video is drawn at its own size from the panel's
// top-left corner, cut at the panel's edges, beneath the panel's children.
#include "platform/graphics/image.h"
#include "toolkit/control.h"

namespace toolkit {

// What shows pictures in a panel; told when the panel goes away first.
class DisplaySource {
public:
    virtual void displayGone() = 0;

protected:
    ~DisplaySource() = default;
};

class Panel : public WinControl {
public:
    explicit Panel(std::string name = {}) : WinControl(std::move(name)) {}
    ~Panel() override;

    platform::Pixel color() const { return color_; }
    void setColor(platform::Pixel color) { color_ = color; invalidate(); }

    // The picture a media player shows in the panel; nullptr for none. The
    // player keeps it alive for as long as it is set.
    void setDisplayFrame(const platform::Image* frame);
    const platform::Image* displayFrame() const { return frame_; }
    void setDisplaySource(DisplaySource* source) { source_ = source; }

    // Its colour, or the picture, covers it whole.
    bool opaque() const override { return true; }

protected:
    void paintBackground(Painter& painter) override;

private:
    platform::Pixel color_ = platform::colors::buttonFace;
    const platform::Image* frame_ = nullptr;
    DisplaySource* source_ = nullptr;
};

}  // namespace toolkit
