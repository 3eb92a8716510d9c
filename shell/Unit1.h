#pragma once
// The main menu screen, the program's main window for the whole run. Besides
// its own screen it carries the navigator, which opens and closes every other
// full-screen screen, the navigation state the screens share, and the sound
// cues and the farewell that every screen calls on it.
#include <array>
#include <cstdint>
#include <string>

#include "shell/screen.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/media_player.h"
#include "toolkit/shape.h"
#include "toolkit/timer.h"

// Screen codes of the section screens, as the navigator is asked for them.
namespace screen_code {
inline constexpr std::int32_t kIndex = 2;    // fIndeks
inline constexpr std::int32_t kSection = 4;  // fS1
inline constexpr std::int32_t kChapter = 7;  // fS1L1
}  // namespace screen_code

// For lesson n (1 to 61), the number of its title picture; 0: none. Any other
// lesson number has no title picture.
class TitlePictureTable {
public:
    static constexpr int kFirstLesson = 1;
    static constexpr int kLastLesson = 61;

    std::int32_t operator[](int lesson) const;
    void set(int lesson, std::int32_t picture);

private:
    std::array<std::int32_t, kLastLesson> pictures_{};
};

class TForm1 : public Screen {
public:
    TForm1();

    // Components, in declaration order.
    toolkit::Image iTlo{"iTlo"};
    toolkit::Shape sTematy{"sTematy"};
    toolkit::Shape sWyjscie{"sWyjscie"};
    toolkit::Shape sQuiz{"sQuiz"};
    toolkit::Shape sPomoc{"sPomoc"};
    toolkit::Shape sIndeks{"sIndeks"};
    toolkit::Shape sSekcja1{"sSekcja1"};
    toolkit::Shape sSekcja2{"sSekcja2"};
    toolkit::Shape sSekcja3{"sSekcja3"};
    toolkit::Label lPlay{"lPlay"};
    toolkit::MediaPlayer MP2{"MP2"};
    toolkit::Image Image1{"Image1"};
    toolkit::Image Strzalka{"Strzalka"};
    toolkit::Timer Timer1{"Timer1"};

    // State, after the components. Every field starts at zero, false or empty.
    std::string MediaDir;       // the media folder (Windows-1250 path, ending in a backslash)
    bool Interacted = false;    // a cue has played since the screen was shown
    std::int32_t CurrentLesson = 0;
    std::int32_t BlinkTicks = 0;  // arrow timer ticks since the screen was shown
    TitlePictureTable TitlePicture;
    bool PlayMode = false;      // presentation mode
    bool CaptionsShown = false; // the lesson screens' captions, switched by N; for the run only

    // Event handlers, in declaration order.
    void FormShow();
    void sWyjscieMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sIndeksMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sPomocMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sQuizMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sSekcja1MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sSekcja2MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sSekcja3MouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void FormActivate();
    void Image1Click(toolkit::Control& sender);
    void sTematyMouseUp(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sSekcja1MouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sSekcja2MouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void sSekcja3MouseDown(toolkit::Control& sender, const toolkit::MouseEvent& event);
    void Timer1Timer(toolkit::Timer& sender);

    // The navigator (Unit1_navigator.cpp).
    void CloseSectionScreens(std::int32_t keep);
    void ShowSectionScreen(std::int32_t code);
    void OpenLesson(std::int32_t n);
    void ReleaseLessonScreens();
    void RepeatLesson();
    void NextLesson();
    void PreviousLesson();
    void StartLesson(std::int32_t n);
    void ReturnToMenu();
    void InitTitleTable();

    // The sound cues and the farewell (Unit1_cues.cpp).
    void PlayClick();
    void PlayGong();
    // Plays the farewell sound to its end and requests termination, which
    // stands even when the sound could not be played.
    void FarewellAndQuit();
};

extern TForm1* Form1;
