#include "shell/Unit1.h"

#include "assets/assets.h"
#include "toolkit/application.h"
#include "toolkit/picture.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : Screen("Form1") {
    setCaption("Form1");
    setWindowState(toolkit::WindowState::maximized);
    iTlo.setParent(this);
    iTlo.setBounds({0, 0, 800, 600});
    iTlo.setPicture(toolkit::Picture::fromPng(assets::png("main_menu")));
    onShow = [this](toolkit::Form&) { FormShow(); };
    onActivate = [this](toolkit::Form&) { FormActivate(); };
}

void TForm1::FormShow() { fitToScreen(iTlo); }

void TForm1::FormActivate() { toolkit::Application::instance().setCursor(toolkit::Cursor::defaultCursor); }
