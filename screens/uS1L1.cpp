/*
 * Works as a menu one level below the section screen: hotspots over a background picture lead up
 * to the topics or the section, across to the index, or down into a lesson. The constructor places
 * the controls and binds their events, and the handlers then pass each request to Form1 or show
 * fDemo. No state is kept here between events, so a press and its release are linked only by being
 * bound to the same control.
 */
#include "screens/uS1L1.h"

#include "assets/assets.h"
#include "shell/screen_definition.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "toolkit/application.h"
#include "toolkit/picture.h"

// Null once the screen is destroyed; code that uses it after a close has to check.
TfS1L1* fS1L1 = nullptr;

TfS1L1::TfS1L1() : Screen("fS1L1") {
    using screen_definition::hotspot;
    using screen_definition::place;
    using toolkit::Control;
    using toolkit::MouseEvent;

    setCaption("fS1L1");

    // The screen definition, in its order: later components lie on top.
    place(iTlo, *this, {0, 0, 800, 600});
    iTlo.setPicture(toolkit::Picture::fromPng(assets::png("chapter")));
    hotspot(sTematy, *this, {24, 21, 91, 25});
    // These rectangles belong to this screen's own picture: here the area starts at 14, 185, on
    // the section screen at 18, 181. Changing one screen does not carry over to the other.
    hotspot(sWyjscie, *this, {14, 185, 106, 35});
    hotspot(sQuiz, *this, {19, 142, 101, 37});
    hotspot(sPomoc, *this, {18, 101, 100, 34});
    hotspot(sIndeks, *this, {22, 58, 95, 33});
    // Both titles are clickable and lead to different levels: this one to the topics, the chapter
    // title to the section screen.
    hotspot(Shape1, *this, {312, 211, 470, 77});  // the section title
    hotspot(Shape2, *this, {380, 309, 397, 35});  // the chapter title
    hotspot(Shape3, *this, {642, 410, 132, 31});  // JAK ZACZĄĆ
    // KORZYSTANIE Z POMOCY I KREATOR PORAD: a picture component without a picture.
    place(Image1, *this, {516, 456, 269, 53});
    // Set by hand because this control goes through place() and not hotspot(); without it the
    // pointer would give no hint that the area can be clicked.
    Image1.setCursor(toolkit::Cursor::handPoint);

    onShow = [this](toolkit::Form&) { FormShow(); };
    onClose = toolkit::bind(this, &TfS1L1::FormClose);
    onDestroy = [this](toolkit::Form&) { FormDestroy(); };
    sTematy.onMouseDown = toolkit::bind(this, &TfS1L1::sTematyMouseDown);
    sTematy.onMouseUp = toolkit::bind(this, &TfS1L1::sTematyMouseUp);
    sIndeks.onMouseDown = toolkit::bind(this, &TfS1L1::sIndeksMouseDown);
    sIndeks.onMouseUp = toolkit::bind(this, &TfS1L1::sIndeksMouseUp);
    sPomoc.onMouseDown = toolkit::bind(this, &TfS1L1::sPomocMouseDown);
    sPomoc.onMouseUp = toolkit::bind(this, &TfS1L1::sPomocMouseUp);
    sQuiz.onMouseDown = toolkit::bind(this, &TfS1L1::sQuizMouseDown);
    sQuiz.onMouseUp = toolkit::bind(this, &TfS1L1::sQuizMouseUp);
    sWyjscie.onMouseUp = toolkit::bind(this, &TfS1L1::sWyjscieMouseUp);
    Shape1.onMouseDown = toolkit::bind(this, &TfS1L1::Shape1MouseDown);
    Shape1.onMouseUp = toolkit::bind(this, &TfS1L1::Shape1MouseUp);
    Shape2.onMouseDown = toolkit::bind(this, &TfS1L1::Shape2MouseDown);
    Shape2.onMouseUp = toolkit::bind(this, &TfS1L1::Shape2MouseUp);
    Shape3.onMouseDown = toolkit::bind(this, &TfS1L1::Shape3MouseDown);
    Shape3.onMouseUp = toolkit::bind(this, &TfS1L1::Shape3MouseUp);
    // Mouse events are bound as for the shapes, although no picture is ever loaded into this
    // control.
    Image1.onMouseDown = toolkit::bind(this, &TfS1L1::Image1MouseDown);
    Image1.onMouseUp = toolkit::bind(this, &TfS1L1::Image1MouseUp);
}

void TfS1L1::FormShow() {
    fitToScreen(iTlo);
    // The cursor belongs to the application, not the form, so one set earlier elsewhere would
    // otherwise remain.
    toolkit::Application::instance().setCursor(toolkit::Cursor::defaultCursor);
}

// Freeing leads on to FormDestroy, which clears the global pointer.
void TfS1L1::FormClose(toolkit::Form&, toolkit::CloseAction& action) { action = toolkit::CloseAction::free; }

void TfS1L1::FormDestroy() { fS1L1 = nullptr; }

void TfS1L1::sTematyMouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
void TfS1L1::sTematyMouseUp(toolkit::Control&, const toolkit::MouseEvent&) { Form1->CloseSectionScreens(0); }

void TfS1L1::sIndeksMouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
void TfS1L1::sIndeksMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    Form1->ShowSectionScreen(screen_code::kIndex);
}

void TfS1L1::sPomocMouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
void TfS1L1::sPomocMouseUp(toolkit::Control&, const toolkit::MouseEvent&) { fDemo->showModal(); }

void TfS1L1::sQuizMouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
void TfS1L1::sQuizMouseUp(toolkit::Control&, const toolkit::MouseEvent&) { fDemo->showModal(); }

void TfS1L1::sWyjscieMouseUp(toolkit::Control&, const toolkit::MouseEvent&) { Form1->FarewellAndQuit(); }

void TfS1L1::Shape1MouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
void TfS1L1::Shape1MouseUp(toolkit::Control&, const toolkit::MouseEvent&) { Form1->CloseSectionScreens(0); }

void TfS1L1::Shape2MouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
void TfS1L1::Shape2MouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    // Goes back one level, the counterpart of the section screen's kChapter request.
    Form1->ShowSectionScreen(screen_code::kSection);
}

// The two topic entries sound the gong, while the menu and the titles use the click.
void TfS1L1::Shape3MouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayGong(); }
// The lesson number is fixed here and passed directly; the index screen instead stores its choice
// in Form1->CurrentLesson.
void TfS1L1::Shape3MouseUp(toolkit::Control&, const toolkit::MouseEvent&) { Form1->StartLesson(1); }

void TfS1L1::Image1MouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayGong(); }
// Opens the notice panel and starts no lesson, even though its press sounds the same gong as
// Shape3.
void TfS1L1::Image1MouseUp(toolkit::Control&, const toolkit::MouseEvent&) { fDemo->showModal(); }
