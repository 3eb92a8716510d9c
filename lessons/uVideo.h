#pragma once
// The video lesson screen: plays one narrated lesson video into the panel on
// the right and offers the lesson controls in the column of labels on the
// left. The navigator creates it, opens and starts the lesson's video, shows
// it and releases it; the screen pauses and resumes, freezes the last frame
// when the video has ended and lets the frame around NASTĘPNY blink, and in
// presentation mode moves on to the next lesson by itself. It learns of the
// end of the video only by polling the player's mode every 500 ms.
#include "shell/screen.h"
#include "toolkit/image.h"
#include "toolkit/media_player.h"
#include "toolkit/panel.h"
#include "toolkit/shape.h"
#include "toolkit/subtitles.h"
#include "toolkit/timer.h"

class TfVideo : public Screen {
public:
    TfVideo();

    toolkit::Image iTlo{"iTlo"};
    toolkit::Shape Shape1{"Shape1"};
    toolkit::Shape Shape2{"Shape2"};
    toolkit::Shape Shape3{"Shape3"};
    toolkit::Shape Shape4{"Shape4"};
    toolkit::Image iTemat{"iTemat"};
    toolkit::Shape sStart{"sStart"};
    toolkit::Image iPauza{"iPauza"};
    toolkit::Shape s1{"s1"};
    toolkit::Image Image1{"Image1"};
    toolkit::Panel Panel1{"Panel1"};
    toolkit::Image iObraz{"iObraz"};
    // The lesson's captions along the panel's bottom, above the still; shown on N.
    toolkit::Subtitles Subtitles1{"Subtitles1"};
    toolkit::MediaPlayer MP1{"MP1"};
    toolkit::Timer Timer1{"Timer1"};

    void FormShow();
    void Shape1MouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape1MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape2MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape3MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape4MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sStartMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void iPauzaMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void s1MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Image1MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Timer1Timer(toolkit::Timer& sender);
    void FormKeyDown(toolkit::Control& sender, toolkit::KeyEvent& key);

    // Whether the still shown now was captured for the current stop or pause.
    bool frameFrozen() const { return FrameFrozen; }

private:
    void FreezeFrame();
    // Stops and closes the player before the navigator replaces this screen.
    void stopAndClose();

    bool FrameFrozen = false;
};

extern TfVideo* fVideo;
