#pragma once
// A line of text on a form, transparent or on its own background colour,
// optionally sized to its text.
#include "toolkit/control.h"
#include "toolkit/text.h"

namespace toolkit {

class Label : public Control {
public:
    explicit Label(std::string name = {}) : Control(std::move(name)) {}

    const std::string& caption() const { return caption_; }  // Windows-1250
    void setCaption(std::string caption);
    const Font& font() const { return font_; }
    void setFont(Font font);
    // The background colour, drawn unless the label is transparent.
    void setColor(platform::Pixel color) { color_ = color; invalidate(); }
    platform::Pixel color() const { return color_; }
    void setTransparent(bool transparent) { transparent_ = transparent; invalidate(); }
    bool transparent() const { return transparent_; }
    void setAutoSize(bool autoSize);

    void paintEvent(Painter& painter) override;

private:
    void fit();
    std::string caption_;
    Font font_;
    platform::Pixel color_ = platform::colors::buttonFace;
    bool transparent_ = false;
    bool autoSize_ = true;
};

}  // namespace toolkit
