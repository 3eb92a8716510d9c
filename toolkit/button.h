#pragma once
// A standard push button: raised, pressed in while the mouse holds it, with a
// caption whose '&' marks the accelerator letter. A click, Enter or Space
// while it has the focus, or Alt with its letter, presses it.
#include "toolkit/control.h"
#include "toolkit/text.h"

namespace toolkit {

class Button : public WinControl {
public:
    explicit Button(std::string name = {}) : WinControl(std::move(name)) {}

    const std::string& caption() const { return caption_; }  // Windows-1250
    void setCaption(std::string caption) { caption_ = std::move(caption); invalidate(); }
    // The upper-case accelerator letter, 0 if the caption has none.
    unsigned char accelerator() const;
    void setFont(Font font) { font_ = std::move(font); invalidate(); }

    bool canFocus() const override { return true; }
    void mouseDownEvent(const MouseEvent& event) override;
    void mouseUpEvent(const MouseEvent& event) override;
    void mouseMoveEvent(const MouseEvent& event) override;

protected:
    void paintBackground(Painter& painter) override;
    void defaultKeyHandling(KeyEvent& event) override;

private:
    void setDown(bool down);
    std::string caption_;
    Font font_;
    bool held_ = false;
    bool down_ = false;
};

}  // namespace toolkit
