#pragma once
// A scroll box: a window whose content moves by pixel steps. Its scroll bars
// can be hidden, as the course has them, so the content moves only when the
// program moves it.
#include "toolkit/control.h"

namespace toolkit {

class ScrollBox : public WinControl {
public:
    explicit ScrollBox(std::string name = {}) : WinControl(std::move(name)) {}

    platform::Pixel color() const { return color_; }
    void setColor(platform::Pixel color) { color_ = color; invalidate(); }
    void setScrollBarsVisible(bool horizontal, bool vertical) { hBar_ = horizontal; vBar_ = vertical; }
    bool horizontalScrollBarVisible() const { return hBar_; }
    bool verticalScrollBarVisible() const { return vBar_; }

    // Moves every child by (dx, dy) pixels: positive dy moves the content down.
    void scrollBy(int dx, int dy);

protected:
    void paintBackground(Painter& painter) override;

private:
    platform::Pixel color_ = platform::colors::buttonFace;
    bool hBar_ = true;
    bool vBar_ = true;
};

}  // namespace toolkit
