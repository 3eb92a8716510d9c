/*
 * Builds the main menu over its background picture and turns clicks on its hotspots into calls on
 * the navigator, the sound cues and the modal notice panel. The constructor places the components,
 * binds the handlers and enables the arrow timer. FormShow then fills MediaDir and the title
 * table, which must happen before a lesson opens, because OpenLesson finds its title picture
 * through them. PlayClick sets Interacted, which the timer handler reads to stop the arrow.
 */
#include "shell/Unit1.h"

#include "assets/assets.h"
#include "media/MediaFolder.h"
#include "platform/graphics/color.h"
#include "shell/screen_definition.h"
#include "shell/uDemo.h"
#include "toolkit/application.h"
#include "toolkit/picture.h"

TForm1* Form1 = nullptr;

namespace {

constexpr int kArrowTicks = 80;  // 40 seconds of blinking at 500 ms

}  // namespace

TForm1::TForm1() : Screen("Form1") {
    using screen_definition::Brush;
    using screen_definition::hotspot;
    using screen_definition::place;
    using toolkit::Control;
    using toolkit::MouseEvent;

    setCaption("Form1");
    setWindowState(toolkit::WindowState::maximized);

    // The screen definition, in its order: later components lie on top.
    place(iTlo, *this, {0, 0, 800, 600});
    iTlo.setPicture(toolkit::Picture::fromPng(assets::png("main_menu")));
    hotspot(sTematy, *this, {24, 21, 91, 25});
    hotspot(sWyjscie, *this, {18, 181, 106, 35});
    hotspot(sQuiz, *this, {21, 142, 101, 37});
    hotspot(sPomoc, *this, {18, 101, 100, 34});
    hotspot(sIndeks, *this, {22, 58, 95, 33}, Brush::clear);
    hotspot(sSekcja1, *this, {310, 207, 471, 78});
    hotspot(sSekcja2, *this, {248, 330, 537, 77});
    hotspot(sSekcja3, *this, {216, 460, 565, 83});

    place(lPlay, *this, {48, 580, 39, 16});
    lPlay.setFont({"MS Sans Serif", -13, true, false, platform::rgb(0, 128, 255)});
    lPlay.setColor(platform::rgb(12, 17, 122));
    lPlay.setTransparent(false);
    lPlay.setAutoSize(true);
    lPlay.setCaption("PLAY");
    lPlay.hide();

    // The logo: a picture component without a picture; it keeps the default arrow.
    place(Image1, *this, {10, 474, 123, 87});

    // The arrow ends at row 88 + 94 = 182, above sSekcja1, which begins at row 207, so it does not
    // cover that hotspot.
    place(Strzalka, *this, {592, 88, 40, 94});
    Strzalka.setStretch(true);
    Strzalka.setPicture(toolkit::Picture::fromPng(assets::png("arrow")));

    place(MP2, *this, {118, 52, 253, 30});
    MP2.hide();

    Timer1.setInterval(500);
    Timer1.setEnabled(true);

    // Handlers.
    onShow = [this](toolkit::Form&) { FormShow(); };
    onActivate = [this](toolkit::Form&) { FormActivate(); };
    sWyjscie.onMouseUp = toolkit::bind(this, &TForm1::sWyjscieMouseUp);
    sIndeks.onMouseUp = toolkit::bind(this, &TForm1::sIndeksMouseUp);
    sPomoc.onMouseUp = toolkit::bind(this, &TForm1::sPomocMouseUp);
    sQuiz.onMouseUp = toolkit::bind(this, &TForm1::sQuizMouseUp);
    sSekcja1.onMouseUp = toolkit::bind(this, &TForm1::sSekcja1MouseUp);
    sSekcja2.onMouseUp = toolkit::bind(this, &TForm1::sSekcja2MouseUp);
    sSekcja3.onMouseUp = toolkit::bind(this, &TForm1::sSekcja3MouseUp);
    Image1.onClick = toolkit::bind(this, &TForm1::Image1Click);
    sTematy.onMouseUp = toolkit::bind(this, &TForm1::sTematyMouseUp);
    // The section hotspots sound the click on the press, so their release handlers open the screen
    // or panel without a cue.
    sSekcja1.onMouseDown = toolkit::bind(this, &TForm1::sSekcja1MouseDown);
    sSekcja2.onMouseDown = toolkit::bind(this, &TForm1::sSekcja2MouseDown);
    sSekcja3.onMouseDown = toolkit::bind(this, &TForm1::sSekcja3MouseDown);
    Timer1.onTimer = toolkit::bind(this, &TForm1::Timer1Timer);
}

void TForm1::FormShow() {
    Interacted = false;
    BlinkTicks = 0;
    MediaDir = std::string(kMediaFolder);
    fitToScreen(iTlo);
    // Also sets PlayMode to false. In the table, lessons 2 and 3 share picture 2, while lesson 1
    // gets 0, which hides the title band.
    InitTitleTable();
}

void TForm1::sWyjscieMouseUp(toolkit::Control&, const toolkit::MouseEvent&) { FarewellAndQuit(); }

void TForm1::sIndeksMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    PlayClick();
    ShowSectionScreen(screen_code::kIndex);
}

void TForm1::sPomocMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    PlayClick();
    // The cue is asynchronous and starts first, so it can sound while showModal holds this handler
    // until the panel closes.
    fDemo->showModal();
}

void TForm1::sQuizMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    PlayClick();
    fDemo->showModal();
}

void TForm1::sSekcja1MouseUp(toolkit::Control&, const toolkit::MouseEvent&) { ShowSectionScreen(screen_code::kSection); }

void TForm1::sSekcja2MouseUp(toolkit::Control&, const toolkit::MouseEvent&) { fDemo->showModal(); }

void TForm1::sSekcja3MouseUp(toolkit::Control&, const toolkit::MouseEvent&) { fDemo->showModal(); }

// The navigator sets the hourglass and does not clear it; activating the menu restores the default
// cursor.
void TForm1::FormActivate() { toolkit::Application::instance().setCursor(toolkit::Cursor::defaultCursor); }

void TForm1::Image1Click(toolkit::Control&) {
    PlayClick();
    // The first click turns the mode on, shows PLAY and opens lesson 1; the next turns it off and
    // hides the label without opening or closing a lesson.
    PlayMode = !PlayMode;
    lPlay.setVisible(PlayMode);
    if (PlayMode) StartLesson(1);
}

// This screen is the topics screen: its TEMATY only answers with the cue.
void TForm1::sTematyMouseUp(toolkit::Control&, const toolkit::MouseEvent&) { PlayClick(); }

void TForm1::sSekcja1MouseDown(toolkit::Control&, const toolkit::MouseEvent&) { PlayClick(); }

void TForm1::sSekcja2MouseDown(toolkit::Control&, const toolkit::MouseEvent&) { PlayClick(); }

void TForm1::sSekcja3MouseDown(toolkit::Control&, const toolkit::MouseEvent&) { PlayClick(); }

// The arrow over the first section blinks until the first cue, or for 40
// seconds, and is then hidden for the rest of the run.
void TForm1::Timer1Timer(toolkit::Timer&) {
    ++BlinkTicks;
    // Ticks 1 to 79 toggle the arrow; tick 80 hides it and stops the timer. A cue takes effect
    // only at the next tick, up to 500 ms later.
    if (BlinkTicks >= kArrowTicks || Interacted) {
        Strzalka.hide();
        Timer1.setEnabled(false);
        return;
    }
    Strzalka.setVisible(!Strzalka.visible());
}
