#pragma once
// The keyword index: 182 keywords in a white window about fourteen lines high.
// Two arrow pictures scroll it one entry per step while held down, as do the
// cursor-up and cursor-down keys; choosing an entry sounds the gong, records
// the entry's lesson as the current lesson and opens the notice panel.
#include <cstdint>

#include "shell/screen.h"
#include "toolkit/image.h"
#include "toolkit/list_box.h"
#include "toolkit/scroll_box.h"
#include "toolkit/shape.h"
#include "toolkit/timer.h"

class TfIndeks : public Screen {
public:
    TfIndeks();

    toolkit::Image iTlo{"iTlo"};
    toolkit::Shape sTematy{"sTematy"};
    toolkit::Shape sWyjscie{"sWyjscie"};
    toolkit::Shape sQuiz{"sQuiz"};
    toolkit::Shape sPomoc{"sPomoc"};
    toolkit::Shape sIndeks{"sIndeks"};
    toolkit::ScrollBox SB1{"SB1"};
    toolkit::ListBox LB1{"LB1"};
    toolkit::Image iGw{"iGw"};
    toolkit::Image iG{"iG"};
    toolkit::Image iD{"iD"};
    toolkit::Image iDw{"iDw"};
    toolkit::Timer Timer1{"Timer1"};

    bool UpHeld = false;
    bool DownHeld = false;
    // How far the list has been moved up from its place in the definition, in
    // pixels: a multiple of the item height from 0 to 3360.
    std::int32_t ScrollOffset = 0;

    void FormShow();
    void FormClose(toolkit::Form& sender, toolkit::CloseAction& action);
    void FormDestroy();
    void sTematyMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sWyjscieMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sPomocMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sQuizMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void iGwMouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void iGwMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void iDwMouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void iDwMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Timer1Timer(toolkit::Timer& sender);
    void LB1KeyDown(toolkit::Control& sender, toolkit::KeyEvent& key);
    void LB1Click(toolkit::Control& sender);

private:
    void ScrollUp();
    void ScrollDown();
};

extern TfIndeks* fIndeks;
