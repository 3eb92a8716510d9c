#include "lessons/uVideo.h"

#include "assets/assets.h"
#include "lessons/lesson_captions.h"
#include "shell/screen_definition.h"
#include "media/FmxUtils.h"
#include "platform/graphics/color.h"
#include "shell/Unit1.h"
#include "toolkit/application.h"
#include "toolkit/picture.h"

TfVideo* fVideo = nullptr;

namespace {

using screen_definition::hotspot;
using screen_definition::place;
using toolkit::Cursor;
using toolkit::MediaMode;

// The still is the top-left 640 x 480 of the video panel: the video frame on
// display, without the panel's last column and row.
constexpr int kStillWidth = 640;
constexpr int kStillHeight = 480;

}  // namespace

TfVideo::TfVideo() : Screen("fVideo") {
    setCaption("fVideo");

    // The screen definition, in stacking order (later lies above earlier).
    place(iTlo, *this, {0, 0, 800, 600}).setPicture(toolkit::Picture::fromPng(assets::png("video_lesson")));
    hotspot(Shape1, *this, {32, 185, 77, 30});   // MENU
    hotspot(Shape2, *this, {15, 59, 116, 38});   // POWTÓRZ
    hotspot(Shape3, *this, {13, 104, 118, 38});  // NASTĘPNY
    hotspot(Shape4, *this, {10, 141, 119, 36});  // POPRZEDNI
    place(iTemat, *this, {155, 36, 650, 112});          // title band, filled by the navigator
    hotspot(sStart, *this, {29, 21, 77, 24});    // START
    place(iPauza, *this, {23, 14, 88, 32});             // PAUZA, over START
    iPauza.setAutoSize(true);
    iPauza.setPicture(toolkit::Picture::fromPng(assets::png("pause")));
    iPauza.setCursor(Cursor::handPoint);
    place(s1, *this, {10, 95, 119, 39});  // the blue frame around NASTĘPNY
    s1.setShape(toolkit::ShapeKind::roundRect);
    s1.setBrush(toolkit::BrushStyle::solid, platform::colors::white);
    s1.setPen(platform::rgb(0, 0, 255), 3, toolkit::PenMode::mask);
    s1.setCursor(Cursor::handPoint);
    place(Image1, *this, {32, 224, 81, 33}).setCursor(Cursor::handPoint);  // EXCEL
    place(Panel1, *this, {158, 118, 641, 481}).setColor(platform::rgb(74, 65, 141));
    place(iObraz, Panel1, {0, 0, Panel1.width(), Panel1.height()});  // the still, over the whole panel
    // The captions over the whole panel: along its bottom, or its top for a
    // caption placed there so as not to cover what the narration speaks of.
    place(Subtitles1, Panel1, {0, 0, Panel1.width(), Panel1.height()});
    Subtitles1.hide();
    Subtitles1.follow(MP1);
    setKeyPreview(true);
    MP1.setParent(this);
    MP1.hide();
    MP1.setDisplay(&Panel1);
    Timer1.setInterval(500);
    Timer1.setEnabled(true);
    // Escape leaves the lesson as MENU does: the cue as it goes down, the menu as it comes up.
    setEscapeControl(&Shape1);

    // The handlers.
    onShow = [this](toolkit::Form&) { FormShow(); };
    Shape1.onMouseDown = toolkit::bind(this, &TfVideo::Shape1MouseDown);
    Shape1.onMouseUp = toolkit::bind(this, &TfVideo::Shape1MouseUp);
    Shape2.onMouseUp = toolkit::bind(this, &TfVideo::Shape2MouseUp);
    Shape3.onMouseUp = toolkit::bind(this, &TfVideo::Shape3MouseUp);
    Shape4.onMouseUp = toolkit::bind(this, &TfVideo::Shape4MouseUp);
    sStart.onMouseUp = toolkit::bind(this, &TfVideo::sStartMouseUp);
    iPauza.onMouseUp = toolkit::bind(this, &TfVideo::iPauzaMouseUp);
    s1.onMouseUp = toolkit::bind(this, &TfVideo::s1MouseUp);
    Image1.onMouseUp = toolkit::bind(this, &TfVideo::Image1MouseUp);
    Timer1.onTimer = toolkit::bind(this, &TfVideo::Timer1Timer);
    onKeyDown = toolkit::bind(this, &TfVideo::FormKeyDown);
}

void TfVideo::FormShow() {
    fitToScreen(iTlo);
    toolkit::Application::instance().setCursor(Cursor::defaultCursor);
    FrameFrozen = false;
    iObraz.hide();
    // The lesson's captions, when its video has a caption file beside it.
    Subtitles1.loadFile(CaptionFileOf(MP1.fileName()));
    ApplyCaptionChoice(Subtitles1);
}

// N: the captions on or off, for this lesson and the rest of the run.
void TfVideo::FormKeyDown(toolkit::Control&, toolkit::KeyEvent& key) { CaptionKeyDown(key, Subtitles1); }

// MENU: the cue on press, the menu on release. The player plays on until this
// screen, released by the navigator, is destroyed and closes it.
void TfVideo::Shape1MouseDown(toolkit::Control&, const toolkit::MouseEvent&) { Form1->PlayClick(); }

void TfVideo::Shape1MouseUp(toolkit::Control&, const toolkit::MouseEvent&) { Form1->ReturnToMenu(); }

// POWTÓRZ
void TfVideo::Shape2MouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    Form1->PlayClick();
    stopAndClose();
    Form1->RepeatLesson();
}

// NASTĘPNY
void TfVideo::Shape3MouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    if (Form1->CurrentLesson >= 3) return;
    Form1->PlayClick();
    stopAndClose();
    Form1->NextLesson();
}

// POPRZEDNI
void TfVideo::Shape4MouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    if (Form1->CurrentLesson <= 1) return;
    Form1->PlayClick();
    stopAndClose();
    Form1->PreviousLesson();
}

// START: resumes a paused video from where it was paused.
void TfVideo::sStartMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    if (MP1.mode() != MediaMode::paused) return;
    Form1->PlayClick();
    iObraz.hide();
    FrameFrozen = false;
    MP1.play();
    iPauza.show();
}

// PAUZA: holds the video and shows the frame of the moment as the still.
void TfVideo::iPauzaMouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    if (MP1.mode() == MediaMode::stopped) return;
    Form1->PlayClick();
    MP1.pause();
    iPauza.hide();
    FreezeFrame();
}

// The blinking frame around NASTĘPNY: as NASTĘPNY, with the gong.
void TfVideo::s1MouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    if (Form1->CurrentLesson >= 3) return;
    Form1->PlayGong();
    stopAndClose();
    Form1->NextLesson();
}

// EXCEL: a playing or paused lesson is paused and frozen first; the spreadsheet
// program is started in every mode, and what became of it is not looked at.
void TfVideo::Image1MouseUp(toolkit::Control&, const toolkit::MouseEvent&) {
    if (MP1.mode() != MediaMode::stopped) {
        Form1->PlayClick();
        MP1.pause();
        iPauza.hide();
        FreezeFrame();
    }
    LaunchFile("EXCEL.EXE", "", "", kShowActivated);
}

// Every 500 ms: the end of the video is found here, as the player stopped.
void TfVideo::Timer1Timer(toolkit::Timer&) {
    if (MP1.mode() != MediaMode::stopped) return;
    if (Form1->PlayMode) {
        if (Form1->CurrentLesson < 3) {
            stopAndClose();
            Form1->NextLesson();
        }
        return;
    }
    iPauza.hide();
    s1.setVisible(!s1.visible());
    if (!FrameFrozen)
        FreezeFrame();
    else
        iObraz.show();
}

// The still: what the display shows in the top-left 640 x 480 of the video
// panel, read through the main screen's drawing surface (the main screen is
// maximized beneath this one). The panel's own place on the desktop is used,
// so the still is the video frame wherever this screen lies on the desktop.
void TfVideo::FreezeFrame() {
    const platform::Rect panel = Panel1.desktopRect();
    const platform::Point surface = Form1->toDesktop(Form1->childOrigin());
    // The still is the video frame alone: the caption, drawn over it, stays out of the copy.
    const bool captions = Subtitles1.visible();
    Subtitles1.hide();
    platform::Image bitmap =
        Form1->copyFromSurface({panel.left - surface.x, panel.top - surface.y, kStillWidth, kStillHeight});
    Subtitles1.setVisible(captions);
    iObraz.setPicture(toolkit::Picture(std::move(bitmap)));
    iObraz.show();
    FrameFrozen = true;
}

void TfVideo::stopAndClose() {
    MP1.stop();
    MP1.close();
}
