#include "screens/uIndeks.h"

#include "assets/assets.h"
#include "shell/screen_definition.h"
#include "screens/index_entries.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"
#include "toolkit/application.h"
#include "toolkit/picture.h"

TfIndeks* fIndeks = nullptr;

namespace {

// The entries' height (182 x 20) less the box's height (279): a step that
// would reach this offset or more is refused. A fixed number, not computed.
constexpr std::int32_t kScrollBound = 3361;

}  // namespace

TfIndeks::TfIndeks() : Screen("fIndeks") {
    using screen_definition::hotspot;
    using screen_definition::place;
    using toolkit::Control;
    using toolkit::MouseEvent;
    using toolkit::Picture;

    setCaption("fIndeks");

    // The screen definition, in its order: later components lie on top; the
    // scroll box with its list, a window of its own, lies above them all.
    place(iTlo, *this, {0, 0, 800, 600});
    iTlo.setPicture(Picture::fromPng(assets::png("index")));
    hotspot(sTematy, *this, {24, 21, 91, 25});
    hotspot(sWyjscie, *this, {18, 185, 106, 35});
    hotspot(sQuiz, *this, {19, 142, 101, 37});
    hotspot(sPomoc, *this, {18, 97, 100, 34});
    hotspot(sIndeks, *this, {22, 58, 95, 33});

    // The arrows keep the default cursor; the pressed pictures sit a little
    // lower right, so the arrow seems pushed in while held.
    place(iG, *this, {659, 234, 55, 49});
    iG.setPicture(Picture::fromPng(assets::png("index_up_pressed")));
    iG.hide();
    place(iGw, *this, {656, 232, 57, 52});
    iGw.setPicture(Picture::fromPng(assets::png("index_up")));
    place(iD, *this, {658, 458, 55, 50});
    iD.setPicture(Picture::fromPng(assets::png("index_down_pressed")));
    iD.hide();
    place(iDw, *this, {656, 456, 55, 50});
    iDw.setAutoSize(true);
    iDw.setPicture(Picture::fromPng(assets::png("index_down")));

    place(SB1, *this, {272, 232, 369, 279});
    SB1.setScrollBarsVisible(false, false);
    SB1.setColor(platform::colors::white);

    // 182 entries of 20 pixels in a list 3645 high: the list itself never
    // scrolls. Its top lies 4 pixels above the box's, its right 21 pixels outside.
    place(LB1, SB1, {0, -4, 390, 3645});
    LB1.setFont({"MS Sans Serif", -16, false, false, platform::colors::windowText});
    LB1.setItemHeight(20);
    LB1.setItems(indexEntries());
    // The list is first in the tab order: it has the keyboard focus.
    setActiveControl(&LB1);

    Timer1.setInterval(70);
    Timer1.setEnabled(true);

    onShow = [this](toolkit::Form&) { FormShow(); };
    onClose = toolkit::bind(this, &TfIndeks::FormClose);
    onDestroy = [this](toolkit::Form&) { FormDestroy(); };
    sTematy.onMouseUp = toolkit::bind(this, &TfIndeks::sTematyMouseUp);
    sWyjscie.onMouseUp = toolkit::bind(this, &TfIndeks::sWyjscieMouseUp);
    sPomoc.onMouseUp = toolkit::bind(this, &TfIndeks::sPomocMouseUp);
    sQuiz.onMouseUp = toolkit::bind(this, &TfIndeks::sQuizMouseUp);
    iGw.onMouseDown = toolkit::bind(this, &TfIndeks::iGwMouseDown);
    iGw.onMouseUp = toolkit::bind(this, &TfIndeks::iGwMouseUp);
    iDw.onMouseDown = toolkit::bind(this, &TfIndeks::iDwMouseDown);
    iDw.onMouseUp = toolkit::bind(this, &TfIndeks::iDwMouseUp);
    Timer1.onTimer = toolkit::bind(this, &TfIndeks::Timer1Timer);
    LB1.onKeyDown = toolkit::bind(this, &TfIndeks::LB1KeyDown);
    LB1.onClick = toolkit::bind(this, &TfIndeks::LB1Click);
}

void TfIndeks::FormShow() {
    fitToScreen(iTlo);
    toolkit::Application::instance().setCursor(toolkit::Cursor::defaultCursor);
    UpHeld = false;
    DownHeld = false;
    ScrollOffset = 0;
}

void TfIndeks::FormClose(toolkit::Form&, toolkit::CloseAction& action) { action = toolkit::CloseAction::free; }

void TfIndeks::FormDestroy() { fIndeks = nullptr; }

void TfIndeks::sTematyMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    Form1->PlayClick();
    Form1->CloseSectionScreens(0);
}

void TfIndeks::sWyjscieMouseUp(toolkit::Control&, const toolkit::MouseEvent&) { Form1->FarewellAndQuit(); }

void TfIndeks::sPomocMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    Form1->PlayClick();
    fDemo->showModal();
}

void TfIndeks::sQuizMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    Form1->PlayClick();
    fDemo->showModal();
}

void TfIndeks::iGwMouseDown(toolkit::Control&, const toolkit::MouseEvent&) {
    Form1->PlayClick();
    iG.show();
    iGw.hide();
    UpHeld = true;
}

// Reaches the arrow that took the press wherever the pointer is, although it
// is hidden by then: the toolkit holds the mouse for it.
void TfIndeks::iGwMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    iGw.show();
    iG.hide();
    UpHeld = false;
}

void TfIndeks::iDwMouseDown(toolkit::Control&, const toolkit::MouseEvent&) {
    Form1->PlayClick();
    iD.show();
    iDw.hide();
    DownHeld = true;
}

void TfIndeks::iDwMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    iDw.show();
    iD.hide();
    DownHeld = false;
}

// Free-running: a step for each arrow held, up first, at every tick.
void TfIndeks::Timer1Timer(toolkit::Timer&) {
    if (UpHeld) ScrollUp();
    if (DownHeld) ScrollDown();
}

// Every key answers with the gong; the cursor keys also take a step. The key
// is not consumed, so the list's own key handling follows.
void TfIndeks::LB1KeyDown(toolkit::Control&, toolkit::KeyEvent& key) {
    Form1->PlayGong();
    if (key.key == toolkit::vk::up)
        ScrollUp();
    else if (key.key == toolkit::vk::down)
        ScrollDown();
}

void TfIndeks::LB1Click(toolkit::Control&) {
    Form1->PlayGong();
    const int position = LB1.itemIndex();
    // With no entry selected there is no lesson to record: nothing is opened.
    if (position < 0 || position >= kIndexEntryCount) return;
    Form1->CurrentLesson = IndexLesson[static_cast<std::size_t>(position)];
    fDemo->showModal();
}

void TfIndeks::ScrollUp() {
    const int h = LB1.itemHeight();
    if (ScrollOffset - h < 0) return;
    SB1.scrollBy(0, h);  // the list moves down
    ScrollOffset -= h;
}

void TfIndeks::ScrollDown() {
    const int h = LB1.itemHeight();
    if (ScrollOffset + h >= kScrollBound) return;
    SB1.scrollBy(0, -h);  // the list moves up
    ScrollOffset += h;
}
