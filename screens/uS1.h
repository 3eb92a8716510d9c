#pragma once
// The section screen of the course's first section, ZARZĄDZANIE ARKUSZAMI I
// SKOROSZYTAMI: it lists the section's three chapters under the menu strip.
// Only the first chapter leads on; POMOC, QUIZ and the other chapters open the
// notice panel. Each press answers with the click cue, each release acts.
#include "shell/screen.h"
#include "toolkit/image.h"
#include "toolkit/shape.h"

class TfS1 : public Screen {
public:
    TfS1();

    toolkit::Shape sTematy{"sTematy"};
    toolkit::Shape sWyjscie{"sWyjscie"};
    toolkit::Shape sQuiz{"sQuiz"};
    toolkit::Shape sPomoc{"sPomoc"};
    toolkit::Shape sIndeks{"sIndeks"};
    toolkit::Image iTlo{"iTlo"};
    toolkit::Shape Shape1{"Shape1"};
    toolkit::Shape Shape2{"Shape2"};
    toolkit::Shape Shape3{"Shape3"};
    toolkit::Shape Shape4{"Shape4"};

    void FormShow();
    void FormClose(toolkit::Form& sender, toolkit::CloseAction& action);
    void FormDestroy();
    void sTematyMouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sTematyMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sIndeksMouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sIndeksMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sPomocMouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sPomocMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sQuizMouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sQuizMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sWyjscieMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape1MouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape1MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape2MouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape2MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape3MouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape3MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape4MouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Shape4MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
};

extern TfS1* fS1;
