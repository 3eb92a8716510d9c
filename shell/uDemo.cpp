/*
 * Builds the notice panel, a borderless form with a picture and one button that closes it, which
 * ends the caller's showModal.
 */
#include "shell/uDemo.h"

#include "assets/assets.h"
#include "toolkit/picture.h"

TfDemo* fDemo = nullptr;

TfDemo::TfDemo() : toolkit::Form("fDemo") {
    setCaption("Demo");
    setBorderStyle(toolkit::BorderStyle::none);
    setPosition(toolkit::Position::screenCenter);
    setColor(platform::colors::yellow);
    setClientSize(582, 366);

    Image1.setParent(this);
    Image1.setBounds({0, 0, 583, 367});
    Image1.setAutoSize(true);
    Image1.setPicture(toolkit::Picture::fromPng(assets::png("notice")));

    // Added after Image1 to lie above it; its far corner, 571 x 349, stays inside the client area.
    Button1.setParent(this);
    Button1.setBounds({496, 324, 75, 25});
    Button1.setCaption("&Zamknij");
    Button1.setCursor(toolkit::Cursor::handPoint);
    Button1.onClick = toolkit::bind(this, &TfDemo::Button1Click);
}

void TfDemo::Button1Click(toolkit::Control&) { close(); }
