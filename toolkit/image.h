#pragma once
// The picture control: shows a picture at its own size from its top-left
// corner (cut at the control's edges), or stretched to the control. Without a
// picture it draws nothing but still takes the mouse over its rectangle.
#include "toolkit/control.h"
#include "toolkit/picture.h"

namespace toolkit {

class Image : public Control {
public:
    explicit Image(std::string name = {}) : Control(std::move(name)) {}

    const Picture& picture() const { return picture_; }
    void setPicture(Picture picture);
    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);
    // Sized to its picture whenever it gets one.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    void paintEvent(Painter& painter) override;
    // The picture's pixels go until the picture is painted again.
    void formHidden() override { picture_.releasePixels(); }

private:
    Picture picture_;
    bool stretch_ = false;
    bool autoSize_ = false;
};

}  // namespace toolkit
