#include "shell/screen.h"

Screen::Screen(std::string name) : toolkit::Form(std::move(name)) {
    setBorderStyle(toolkit::BorderStyle::none);
    setPosition(toolkit::Position::screenCenter);
}

void Screen::fitToScreen(toolkit::Image& background) {
    setHeight(600);
    setWidth(800);
    background.setLeft(0);
    background.setTop(0);
}
