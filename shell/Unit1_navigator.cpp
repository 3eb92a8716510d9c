// The navigator: the operations of the main screen that open and close every
// other full-screen screen, and the title picture table of the lessons.
#include <string>

#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "media/MediaFolder.h"
#include "screens/uIndeks.h"
#include "screens/uS1.h"
#include "screens/uS1L1.h"
#include "shell/Unit1.h"
#include "toolkit/application.h"
#include "toolkit/picture.h"

namespace {

constexpr std::int32_t kTourLesson = 3;

void showHourglass() { toolkit::Application::instance().setCursor(toolkit::Cursor::hourglass); }

// Creates the screen into its reference unless it exists, then shows it.
template <class T>
void showScreen(T*& reference) {
    if (!reference) toolkit::Application::instance().create(reference);
    reference->show();
}

template <class T>
void closeIfOpen(T* reference) {
    if (reference) reference->close();
}

template <class T>
void releaseIfOpen(T*& reference) {
    if (!reference) return;
    reference->release();
    reference = nullptr;
}

// Lessons that share a title picture are consecutive; the picture carries the
// number of the first lesson that shows it.
struct TitleRange {
    int first;
    int last;
    std::int32_t picture;
};
constexpr TitleRange kTitlePictures[] = {
    {1, 1, 0},    {2, 3, 2},    {4, 5, 4},    {6, 7, 0},    {8, 8, 8},    {9, 12, 9},   {13, 15, 13},
    {16, 17, 0},  {18, 21, 18}, {22, 24, 22}, {25, 26, 25}, {27, 27, 27}, {28, 32, 28}, {33, 34, 33},
    {35, 36, 0},  {37, 37, 37}, {38, 38, 38}, {39, 39, 39}, {40, 41, 0},  {42, 42, 42}, {43, 43, 43},
    {44, 46, 44}, {47, 47, 47}, {48, 49, 0},  {50, 50, 50}, {51, 51, 51}, {52, 52, 52}, {53, 54, 53},
    {55, 56, 0},  {57, 59, 57}, {60, 60, 60}, {61, 61, 0},
};

}  // namespace

std::int32_t TitlePictureTable::operator[](int lesson) const {
    if (lesson < kFirstLesson || lesson > kLastLesson) return 0;
    return pictures_[static_cast<std::size_t>(lesson - kFirstLesson)];
}

void TitlePictureTable::set(int lesson, std::int32_t picture) {
    if (lesson < kFirstLesson || lesson > kLastLesson) return;
    pictures_[static_cast<std::size_t>(lesson - kFirstLesson)] = picture;
}

void TForm1::CloseSectionScreens(std::int32_t keep) {
    showHourglass();
    if (keep != screen_code::kIndex) closeIfOpen(fIndeks);
    if (keep != screen_code::kSection) closeIfOpen(fS1);
    if (keep != screen_code::kChapter) closeIfOpen(fS1L1);
    // The cursor stays the hourglass until the main screen is active again.
}

void TForm1::ShowSectionScreen(std::int32_t code) {
    showHourglass();
    // Every section screen closes, the one asked for included: a closing
    // screen is still referenced until its destruction, and is then shown.
    closeIfOpen(fIndeks);
    closeIfOpen(fS1);
    closeIfOpen(fS1L1);
    switch (code) {
        case screen_code::kIndex: showScreen(fIndeks); break;
        case screen_code::kSection: showScreen(fS1); break;
        case screen_code::kChapter: showScreen(fS1L1); break;
        default: break;
    }
}

namespace {

// The lesson's title band: its title picture from the media folder, or hidden.
void showTitle(toolkit::Image& iTemat, const std::string& mediaDir, std::int32_t picture) {
    if (picture != 0) {
        iTemat.setPicture(
            toolkit::Picture::fromFile(mediaDir + std::to_string(picture) + std::string(kPictureExtension)));
        iTemat.show();
    } else {
        iTemat.hide();
    }
}

}  // namespace

void TForm1::OpenLesson(std::int32_t n) {
    showHourglass();
    CurrentLesson = n;
    auto& application = toolkit::Application::instance();
    if (n == kTourLesson) {
        if (!fTrzecia) application.create(fTrzecia);
        showTitle(fTrzecia->iTemat, MediaDir, TitlePicture[n]);
        fTrzecia->iPauza.show();
        fTrzecia->show();
        return;
    }
    if (!fVideo) application.create(fVideo);
    showTitle(fVideo->iTemat, MediaDir, TitlePicture[n]);
    fVideo->MP1.setFileName(std::string(kMediaFolder) + std::to_string(n) + std::string(kVideoExtension));
    fVideo->MP1.open();
    fVideo->iPauza.show();
    fVideo->s1.hide();
    fVideo->MP1.play();
    fVideo->show();
}

void TForm1::ReleaseLessonScreens() {
    releaseIfOpen(fVideo);
    releaseIfOpen(fTrzecia);
}

void TForm1::RepeatLesson() {
    ReleaseLessonScreens();
    OpenLesson(CurrentLesson);
}

void TForm1::NextLesson() {
    ReleaseLessonScreens();
    OpenLesson(CurrentLesson + 1);
}

void TForm1::PreviousLesson() {
    ReleaseLessonScreens();
    OpenLesson(CurrentLesson - 1);
}

void TForm1::StartLesson(std::int32_t n) {
    // Open section screens stay as they are, beneath the lesson.
    ReleaseLessonScreens();
    OpenLesson(n);
}

void TForm1::ReturnToMenu() {
    ReleaseLessonScreens();
    CloseSectionScreens(0);
}

void TForm1::InitTitleTable() {
    PlayMode = false;
    for (const TitleRange& range : kTitlePictures)
        for (int lesson = range.first; lesson <= range.last; ++lesson) TitlePicture.set(lesson, range.picture);
}
