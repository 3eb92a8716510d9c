#include "shell/screen.h"

Screen::Screen(std::string name) : toolkit::Form(std::move(name)) {
    setBorderStyle(toolkit::BorderStyle::none);
    setPosition(toolkit::Position::screenCenter);
    // Every hotspot can be reached with Tab and pressed with Enter or Space.
    setKeyboardAccess(true);
}

void Screen::fitToScreen(toolkit::Image& background) {
    setHeight(600);
    setWidth(800);
    background.setLeft(0);
    background.setTop(0);
}
