#include "lessons/UTrzecia.h"

#include "assets/assets.h"
#include "lessons/lesson_captions.h"
#include "shell/screen_definition.h"
#include "media/FmxUtils.h"
#include "media/MediaFolder.h"
#include "platform/audio/sound_service.h"
#include "platform/system.h"
#include "shell/Unit1.h"
#include "toolkit/application.h"
#include "toolkit/picture.h"

TfTrzecia* fTrzecia = nullptr;

namespace {

using screen_definition::hotspot;
using screen_definition::place;
using toolkit::Cursor;

toolkit::Picture asset(const char* name) { return toolkit::Picture::fromPng(assets::png(name)); }

// A callout, sized to its picture.
toolkit::Image& overlay(toolkit::Image& image, toolkit::WinControl& parent, platform::Point at, const char* picture) {
    image.setAutoSize(true);
    place(image, parent, {at.x, at.y, 0, 0}).setPicture(asset(picture));
    image.hide();
    return image;
}

// A picture without a picture over a dot or a label: transparent, it takes the mouse.
toolkit::Image& pictureHotspot(toolkit::Image& image, toolkit::WinControl& parent, platform::Rect bounds) {
    place(image, parent, bounds).setCursor(Cursor::handPoint);
    return image;
}

// The presentation-mode ticks after which the tour would move on by itself
// (from the 21st on), had it a next lesson.
constexpr int kTicksBeforeNext = 20;

}  // namespace

TfTrzecia::TfTrzecia() : Screen("fTrzecia") {
    setCaption("fTrzecia");

    // The screen definition, in stacking order: every hotspot lies above every callout.
    place(iTlo, *this, {0, 0, 800, 600}).setPicture(asset("tour"));
    overlay(iO9, *this, {160, 488}, "tour_io9");  // sheet tabs
    overlay(iO7, *this, {160, 488}, "tour_io7");  // status bar
    overlay(iO6, *this, {183, 251}, "tour_io6");  // active cell
    overlay(iO5, *this, {160, 248}, "tour_io5");  // row headings
    overlay(iO8, *this, {160, 133}, "tour_io8");  // column headings
    overlay(IO4, *this, {160, 133}, "tour_io4");  // formula bar
    overlay(IO3, *this, {160, 133}, "tour_io3");  // formatting toolbar
    overlay(IO2, *this, {160, 133}, "tour_io2");  // standard toolbar
    overlay(IO1, *this, {160, 133}, "tour_io1").setCursor(Cursor::handPoint);  // menu bar
    hotspot(Shape1, *this, {32, 181, 77, 30});  // MENU
    hotspot(Shape2, *this, {15, 55, 116, 38});  // POWTÓRZ
    hotspot(Shape3, *this, {9, 96, 118, 38});   // NASTĘPNY
    hotspot(Shape4, *this, {10, 141, 119, 36}); // POPRZEDNI
    iTemat.setAutoSize(true);
    place(iTemat, *this, {155, 36, 643, 69});          // title band, filled by the navigator
    hotspot(sStart, *this, {29, 21, 77, 24});   // START
    iPauza.setAutoSize(true);
    place(iPauza, *this, {23, 14, 88, 32}).setPicture(asset("pause"));
    iPauza.setCursor(Cursor::handPoint);
    pictureHotspot(I1, *this, {156, 132, 17, 17});  // menu bar
    pictureHotspot(I4, *this, {160, 216, 17, 17});  // formula bar
    pictureHotspot(I2, *this, {156, 152, 17, 17});  // standard toolbar
    pictureHotspot(i3, *this, {156, 184, 17, 17});  // formatting toolbar
    pictureHotspot(I5, *this, {160, 252, 17, 17});  // row headings
    pictureHotspot(I6, *this, {212, 252, 13, 13});  // active cell
    pictureHotspot(I7, *this, {160, 572, 17, 17});  // status bar
    place(iWroc, *this, {28, 265, 86, 36}).setPicture(asset("back"));  // WRÓĆ, its last row cut off
    iWroc.setCursor(Cursor::handPoint);
    pictureHotspot(Image1, *this, {32, 226, 77, 31});  // EXCEL
    pictureHotspot(I8, *this, {184, 232, 13, 17});     // column headings
    pictureHotspot(I9, *this, {216, 556, 17, 17});     // sheet tabs
    Timer1.setInterval(500);
    Timer1.setEnabled(true);
    // Over the window picture from its title bar down to the status bar (row
    // 580): a caption lies along the bottom, over the sheet's last rows and the
    // tabs, or along the top when it is placed there. It takes no mouse input,
    // so the dots beneath it stay clickable.
    place(Subtitles1, *this, {160, 118, 640, 460});
    Subtitles1.hide();
    Subtitles1.follow([]() -> std::optional<platform::Duration> {
        // The narration's position while it plays; once a cue has replaced it, nothing.
        const auto sound = platform::System::instance().sound().status();
        if (!sound.playing || sound.defaultAlert || sound.name != kTourNarration) return std::nullopt;
        return sound.position;
    });
    setKeyPreview(true);
    // Escape leaves the lesson as MENU does: the cue as it goes down, the menu as it comes up.
    setEscapeControl(&Shape1);

    // The handlers.
    onShow = [this](toolkit::Form&) { FormShow(); };
    Shape1.onMouseDown = toolkit::bind(this, &TfTrzecia::Shape1MouseDown);
    Shape1.onMouseUp = toolkit::bind(this, &TfTrzecia::Shape1MouseUp);
    Shape2.onMouseUp = toolkit::bind(this, &TfTrzecia::Shape2MouseUp);
    Shape3.onMouseUp = toolkit::bind(this, &TfTrzecia::Shape3MouseUp);
    Shape4.onMouseUp = toolkit::bind(this, &TfTrzecia::Shape4MouseUp);
    iPauza.onMouseUp = toolkit::bind(this, &TfTrzecia::iPauzaMouseUp);
    sStart.onMouseUp = toolkit::bind(this, &TfTrzecia::sStartMouseUp);
    I1.onClick = toolkit::bind(this, &TfTrzecia::I1Click);
    I2.onClick = toolkit::bind(this, &TfTrzecia::I2Click);
    i3.onClick = toolkit::bind(this, &TfTrzecia::i3Click);
    I4.onClick = toolkit::bind(this, &TfTrzecia::I4Click);
    I5.onClick = toolkit::bind(this, &TfTrzecia::I5Click);
    I6.onClick = toolkit::bind(this, &TfTrzecia::I6Click);
    I7.onClick = toolkit::bind(this, &TfTrzecia::I7Click);
    I8.onClick = toolkit::bind(this, &TfTrzecia::I8Click);
    I9.onClick = toolkit::bind(this, &TfTrzecia::I9Click);
    Image1.onClick = toolkit::bind(this, &TfTrzecia::Image1Click);
    iWroc.onMouseDown = toolkit::bind(this, &TfTrzecia::iWrocMouseDown);
    iWroc.onMouseUp = toolkit::bind(this, &TfTrzecia::iWrocMouseUp);
    Timer1.onTimer = toolkit::bind(this, &TfTrzecia::Timer1Timer);
    onKeyDown = toolkit::bind(this, &TfTrzecia::FormKeyDown);
}

// The narration starts with the screen, from its own fixed path, and is not
// waited for.
void TfTrzecia::FormShow() {
    fitToScreen(iTlo);
    toolkit::Application::instance().setCursor(Cursor::defaultCursor);
    for (toolkit::Image* o : {&iO9, &iO7, &iO6, &iO5, &iO8, &IO4, &IO3, &IO2, &IO1}) o->hide();
    Subtitles1.loadFile(kTourCaptions);
    ApplyCaptionChoice(Subtitles1);
    platform::System::instance().sound().playSound(kTourNarration, platform::audio::sound_flags::kAsync);
}

// N: the captions on or off, for this lesson and the rest of the run.
void TfTrzecia::FormKeyDown(toolkit::Control&, toolkit::KeyEvent& key) { CaptionKeyDown(key, Subtitles1); }

// MENU: the cue on press, the menu on release.
void TfTrzecia::Shape1MouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }

void TfTrzecia::Shape1MouseUp(toolkit::Control&, const toolkit::MouseEvent&) { Form1->ReturnToMenu(); }

// POWTÓRZ: no cue; the new screen starts the narration again.
void TfTrzecia::Shape2MouseUp(toolkit::Control&, const toolkit::MouseEvent&) { Form1->RepeatLesson(); }

// NASTĘPNY
void TfTrzecia::Shape3MouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    if (Form1->CurrentLesson >= 3) return;
    Form1->PlayClick();
    Form1->NextLesson();
}

// POPRZEDNI
void TfTrzecia::Shape4MouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    if (Form1->CurrentLesson <= 1) return;
    Form1->PlayClick();
    Form1->PreviousLesson();
}

// PAUZA and START have nothing to hold or resume here: the tour has no video.
void TfTrzecia::iPauzaMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {}
void TfTrzecia::sStartMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {}

// The dots: each shows its own callout, the only one shown.
void TfTrzecia::I1Click(toolkit::Control&) { explain(IO1); }
void TfTrzecia::I2Click(toolkit::Control&) { explain(IO2); }
void TfTrzecia::i3Click(toolkit::Control&) { explain(IO3); }
void TfTrzecia::I4Click(toolkit::Control&) { explain(IO4); }
void TfTrzecia::I5Click(toolkit::Control&) { explain(iO5); }
void TfTrzecia::I6Click(toolkit::Control&) { explain(iO6); }
void TfTrzecia::I7Click(toolkit::Control&) { explain(iO7); }
void TfTrzecia::I8Click(toolkit::Control&) { explain(iO8); }
void TfTrzecia::I9Click(toolkit::Control&) { explain(iO9); }

void TfTrzecia::explain(toolkit::Image& shown) {
    Form1->PlayClick();
    shown.show();
    for (toolkit::Image* o : {&iO9, &iO7, &iO6, &iO5, &iO8, &IO4, &IO3, &IO2, &IO1})
        if (o != &shown) o->hide();
}

// EXCEL: a click hotspot here; what became of the program is not looked at.
void TfTrzecia::Image1Click(toolkit::Control&) {
    Form1->PlayClick();
    LaunchFile("Excel.EXE", "", "", kShowActivated);
}

// WRÓĆ: the cue on press; on release the tour removes itself and uncovers the
// screen beneath. The lesson stays recorded as the current one.
void TfTrzecia::iWrocMouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }

void TfTrzecia::iWrocMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    release();
    fTrzecia = nullptr;
}

// Every 500 ms: in presentation mode the ticks are counted; the tour would move
// on after them, but as the last lesson of the course it stays.
void TfTrzecia::Timer1Timer(toolkit::Timer&) {
    if (Form1->PlayMode) ++Ticks;
    if (Ticks > kTicksBeforeNext && Form1->CurrentLesson < 3) Form1->NextLesson();
}
