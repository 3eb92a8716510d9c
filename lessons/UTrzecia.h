#pragma once
// The screen-tour lesson: a picture of the spreadsheet program's window with
// nine red dots on its parts; clicking a dot shows the callout that explains
// that part (one at a time). The narration starts when the screen is shown.
// The lesson controls on the left are those of the video lesson screen; START
// and PAUZA do nothing here, and WRÓĆ closes the tour itself.
#include "shell/screen.h"
#include "toolkit/image.h"
#include "toolkit/shape.h"
#include "toolkit/subtitles.h"
#include "toolkit/timer.h"

class TfTrzecia : public Screen {
public:
    TfTrzecia();

    toolkit::Image iTlo{"iTlo"};
    toolkit::Image iO9{"iO9"};
    toolkit::Image iO7{"iO7"};
    toolkit::Image iO6{"iO6"};
    toolkit::Image iO5{"iO5"};
    toolkit::Image iO8{"iO8"};
    toolkit::Image IO4{"IO4"};
    toolkit::Image IO3{"IO3"};
    toolkit::Image IO2{"IO2"};
    toolkit::Image IO1{"IO1"};
    toolkit::Shape Shape1{"Shape1"};
    toolkit::Shape Shape2{"Shape2"};
    toolkit::Shape Shape3{"Shape3"};
    toolkit::Shape Shape4{"Shape4"};
    toolkit::Image iTemat{"iTemat"};
    toolkit::Shape sStart{"sStart"};
    toolkit::Image iPauza{"iPauza"};
    toolkit::Image I1{"I1"};
    toolkit::Image I4{"I4"};
    toolkit::Image I2{"I2"};
    toolkit::Image i3{"i3"};
    toolkit::Image I5{"I5"};
    toolkit::Image I6{"I6"};
    toolkit::Image I7{"I7"};
    toolkit::Image iWroc{"iWroc"};
    toolkit::Image Image1{"Image1"};
    toolkit::Image I8{"I8"};
    toolkit::Image I9{"I9"};
    toolkit::Timer Timer1{"Timer1"};
    // The narration's captions above the status bar of the window picture; shown on N.
    toolkit::Subtitles Subtitles1{"Subtitles1"};

    void FormShow();
    void Shape1MouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape1MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape2MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape3MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape4MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void iPauzaMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sStartMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void I1Click(toolkit::Control& sender);
    void I2Click(toolkit::Control& sender);
    void i3Click(toolkit::Control& sender);
    void I4Click(toolkit::Control& sender);
    void I5Click(toolkit::Control& sender);
    void I6Click(toolkit::Control& sender);
    void I7Click(toolkit::Control& sender);
    void I8Click(toolkit::Control& sender);
    void I9Click(toolkit::Control& sender);
    void Image1Click(toolkit::Control& sender);
    void iWrocMouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void iWrocMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Timer1Timer(toolkit::Timer& sender);
    void FormKeyDown(toolkit::Control& sender, toolkit::KeyEvent& key);

    // Timer ticks counted in presentation mode.
    int ticks() const { return Ticks; }

private:
    // Shows `overlay` and hides the other eight.
    void explain(toolkit::Image& overlay);

    int Ticks = 0;
};

extern TfTrzecia* fTrzecia;
