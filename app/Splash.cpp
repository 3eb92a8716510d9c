/*
 * Builds a borderless, centred form around one embedded picture and paints it before returning to
 * the start sequence.
 */
#include "app/Splash.h"

#include "assets/assets.h"
#include "toolkit/picture.h"

TSplashScreen* SplashScreen = nullptr;

TSplashScreen::TSplashScreen() : toolkit::Form("SplashScreen") {
    setCaption("SplashScreen");
    setBorderStyle(toolkit::BorderStyle::none);
    setPosition(toolkit::Position::screenCenter);
    setClientSize(316, 195);
    Image1.setParent(this);
    Image1.setBounds({0, 0, 320, 200});
    Image1.setAutoSize(true);
    // An unknown picture name makes assets::png throw, so the form is never completed.
    Image1.setPicture(toolkit::Picture::fromPng(assets::png("splash")));
}

void initializeSplash(toolkit::Application& application) {
    TSplashScreen& splash = application.create(SplashScreen);
    splash.show();
    // Paints now, because the caller builds further forms before the message loop runs.
    splash.update();
}
