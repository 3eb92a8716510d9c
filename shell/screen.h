#pragma once
// What every full-screen screen of the course shares: a borderless window,
// centred, with the form font "MS Sans Serif" of height -11, covered by its
// background picture iTlo, sized to 800 x 600 when shown. The screens answer
// the erase-background request by doing nothing: the background picture and
// the components paint the whole client area.
#include <string>

#include "toolkit/form.h"
#include "toolkit/image.h"

class Screen : public toolkit::Form {
public:
    explicit Screen(std::string name);

protected:
    // The common first steps of every full-screen show handler: the height,
    // then the width, then the background picture to the corner.
    void fitToScreen(toolkit::Image& background);
    void eraseBackground(toolkit::Painter&) override {}
};
