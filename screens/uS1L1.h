#pragma once
// The chapter screen of the first chapter, WPROWADZENIE DO EXCELA: it lists
// the chapter's two lessons under the menu strip. JAK ZACZĄĆ starts lesson 1,
// which opens in front of this screen; the second lesson opens the notice
// panel. The two lesson labels answer with the gong, the others with the click.
#include "shell/screen.h"
#include "toolkit/image.h"
#include "toolkit/shape.h"

class TfS1L1 : public Screen {
public:
    TfS1L1();

    toolkit::Image iTlo{"iTlo"};
    toolkit::Shape sTematy{"sTematy"};
    toolkit::Shape sWyjscie{"sWyjscie"};
    toolkit::Shape sQuiz{"sQuiz"};
    toolkit::Shape sPomoc{"sPomoc"};
    toolkit::Shape sIndeks{"sIndeks"};
    toolkit::Shape Shape1{"Shape1"};
    toolkit::Shape Shape2{"Shape2"};
    toolkit::Shape Shape3{"Shape3"};
    toolkit::Image Image1{"Image1"};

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
    void Image1MouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Image1MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
};

extern TfS1L1* fS1L1;
