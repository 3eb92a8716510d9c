/*
 * Lays mouse hotspots over one background picture and turns clicks on them into navigation. The
 * constructor builds and wires everything once; from then on the code runs only in handlers called
 * by the toolkit. Most hotspots split a click in two: the press plays a sound through Form1, the
 * release moves on through Form1 or opens fDemo. Both of those globals must therefore exist before
 * the mouse reaches this screen.
 */
#include "screens/uS1.h"

#include "assets/assets.h"
#include "shell/screen_definition.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "toolkit/application.h"
#include "toolkit/picture.h"

// The constructor does not assign this pointer; FormDestroy sets it back to null.
TfS1* fS1 = nullptr;

TfS1::TfS1() : Screen("fS1") {
    using screen_definition::hotspot;
    using screen_definition::place;
    using toolkit::Control;
    using toolkit::MouseEvent;

    setCaption("fS1");

    // The screen definition, in its order: later components lie on top.
    place(iTlo, *this, {1, 0, 800, 600});  // moved to the corner when shown
    iTlo.setPicture(toolkit::Picture::fromPng(assets::png("section")));
    // Rectangles are left, top, width, height: this one covers x 24 to 115 and y 21 to 46. The
    // five menu areas do not overlap, but they must come after iTlo to lie above it.
    hotspot(sTematy, *this, {24, 21, 91, 25});
    hotspot(sWyjscie, *this, {18, 181, 106, 35});
    hotspot(sQuiz, *this, {19, 142, 101, 37});
    hotspot(sPomoc, *this, {18, 101, 100, 34});
    hotspot(sIndeks, *this, {22, 58, 95, 33});
    hotspot(Shape1, *this, {316, 208, 475, 81});  // the section title
    // The chapter rows leave gaps: this one ends at y 377 and the next starts at 389, so a click
    // between them reaches neither.
    hotspot(Shape2, *this, {392, 332, 393, 45});  // WPROWADZENIE DO EXCELA
    hotspot(Shape3, *this, {392, 389, 393, 56});  // ZARZĄDZANIE ARKUSZAMI I ZESZYTAMI
    hotspot(Shape4, *this, {400, 464, 385, 85});  // WPROWADZANIE DANYCH I ICH KOREKTA

    onShow = [this](toolkit::Form&) { FormShow(); };
    onClose = toolkit::bind(this, &TfS1::FormClose);
    onDestroy = [this](toolkit::Form&) { FormDestroy(); };
    sTematy.onMouseDown = toolkit::bind(this, &TfS1::sTematyMouseDown);
    sTematy.onMouseUp = toolkit::bind(this, &TfS1::sTematyMouseUp);
    sIndeks.onMouseDown = toolkit::bind(this, &TfS1::sIndeksMouseDown);
    sIndeks.onMouseUp = toolkit::bind(this, &TfS1::sIndeksMouseUp);
    sPomoc.onMouseDown = toolkit::bind(this, &TfS1::sPomocMouseDown);
    sPomoc.onMouseUp = toolkit::bind(this, &TfS1::sPomocMouseUp);
    sQuiz.onMouseDown = toolkit::bind(this, &TfS1::sQuizMouseDown);
    sQuiz.onMouseUp = toolkit::bind(this, &TfS1::sQuizMouseUp);
    // No press handler is bound here, so this hotspot stays silent until the release.
    sWyjscie.onMouseUp = toolkit::bind(this, &TfS1::sWyjscieMouseUp);
    Shape1.onMouseDown = toolkit::bind(this, &TfS1::Shape1MouseDown);
    Shape1.onMouseUp = toolkit::bind(this, &TfS1::Shape1MouseUp);
    Shape2.onMouseDown = toolkit::bind(this, &TfS1::Shape2MouseDown);
    Shape2.onMouseUp = toolkit::bind(this, &TfS1::Shape2MouseUp);
    Shape3.onMouseDown = toolkit::bind(this, &TfS1::Shape3MouseDown);
    Shape3.onMouseUp = toolkit::bind(this, &TfS1::Shape3MouseUp);
    Shape4.onMouseDown = toolkit::bind(this, &TfS1::Shape4MouseDown);
    Shape4.onMouseUp = toolkit::bind(this, &TfS1::Shape4MouseUp);
}

void TfS1::FormShow() {
    // Undoes the one pixel offset that iTlo was placed with.
    fitToScreen(iTlo);
    toolkit::Application::instance().setCursor(toolkit::Cursor::defaultCursor);
}

// Closing asks for the form to be freed, not just hidden, so showing the screen again takes a new
// object.
void TfS1::FormClose(toolkit::Form&, toolkit::CloseAction& action) { action = toolkit::CloseAction::free; }

// Keeps the global from pointing at a destroyed form.
void TfS1::FormDestroy() { fS1 = nullptr; }

void TfS1::sTematyMouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
// If this call closes the present screen, FormClose has it freed, so no member should be used
// after it.
void TfS1::sTematyMouseUp(toolkit::Control&, const toolkit::MouseEvent&) { Form1->CloseSectionScreens(0); }

void TfS1::sIndeksMouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
void TfS1::sIndeksMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    Form1->ShowSectionScreen(screen_code::kIndex);
}

void TfS1::sPomocMouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
void TfS1::sPomocMouseUp(toolkit::Control&, const toolkit::MouseEvent&) { fDemo->showModal(); }

void TfS1::sQuizMouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
void TfS1::sQuizMouseUp(toolkit::Control&, const toolkit::MouseEvent&) { fDemo->showModal(); }

void TfS1::sWyjscieMouseUp(toolkit::Control&, const toolkit::MouseEvent&) { Form1->FarewellAndQuit(); }

void TfS1::Shape1MouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
void TfS1::Shape1MouseUp(toolkit::Control&, const toolkit::MouseEvent&) { Form1->CloseSectionScreens(0); }

void TfS1::Shape2MouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
void TfS1::Shape2MouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    // The one chapter row that changes screens; the rows below it open the notice panel.
    Form1->ShowSectionScreen(screen_code::kChapter);
}

void TfS1::Shape3MouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
void TfS1::Shape3MouseUp(toolkit::Control&, const toolkit::MouseEvent&) { fDemo->showModal(); }

void TfS1::Shape4MouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }
void TfS1::Shape4MouseUp(toolkit::Control&, const toolkit::MouseEvent&) { fDemo->showModal(); }
