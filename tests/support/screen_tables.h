#pragma once
// Every screen of the course as its definition lays it out: each component in
// the order of the definition (which is also its stacking order, later above
// earlier), its rectangle in the client area of its parent, and the pointer
// shown over it; and the screens' timers. Written out once from the course's
// screen tables, so that the screens are checked against them and not
// against themselves.
#include <optional>
#include <span>
#include <string_view>

#include "platform/graphics/geometry.h"

namespace course_tables {

enum class Pointer { arrow, hand };

struct ComponentRow {
    std::string_view name;
    std::string_view parent;             // empty: the screen itself
    std::optional<platform::Rect> rect;  // none: the definition gives it no rectangle
    Pointer pointer;
    // Sized to its text when shown: the definition's width and height give way
    // to the text's, so only its place is the definition's.
    bool sizedToText = false;
};

inline constexpr Pointer arrow = Pointer::arrow;
inline constexpr Pointer hand = Pointer::hand;

// The main menu Form1.
inline constexpr ComponentRow kMainMenu[] = {
    {"iTlo", "", platform::Rect{0, 0, 800, 600}, arrow},
    {"sTematy", "", platform::Rect{24, 21, 91, 25}, hand},
    {"sWyjscie", "", platform::Rect{18, 181, 106, 35}, hand},
    {"sQuiz", "", platform::Rect{21, 142, 101, 37}, hand},
    {"sPomoc", "", platform::Rect{18, 101, 100, 34}, hand},
    {"sIndeks", "", platform::Rect{22, 58, 95, 33}, hand},
    {"sSekcja1", "", platform::Rect{310, 207, 471, 78}, hand},
    {"sSekcja2", "", platform::Rect{248, 330, 537, 77}, hand},
    {"sSekcja3", "", platform::Rect{216, 460, 565, 83}, hand},
    {"lPlay", "", platform::Rect{48, 580, 39, 16}, arrow, true},
    {"Image1", "", platform::Rect{10, 474, 123, 87}, arrow},  // the logo keeps the arrow
    {"Strzalka", "", platform::Rect{592, 88, 40, 94}, arrow},
    {"MP2", "", platform::Rect{118, 52, 253, 30}, arrow},
};

// The section screen fS1: its background lies one pixel off in the
// definition and is moved to the corner when the screen is shown.
inline constexpr ComponentRow kSection[] = {
    {"iTlo", "", platform::Rect{1, 0, 800, 600}, arrow},
    {"sTematy", "", platform::Rect{24, 21, 91, 25}, hand},
    {"sWyjscie", "", platform::Rect{18, 181, 106, 35}, hand},
    {"sQuiz", "", platform::Rect{19, 142, 101, 37}, hand},
    {"sPomoc", "", platform::Rect{18, 101, 100, 34}, hand},
    {"sIndeks", "", platform::Rect{22, 58, 95, 33}, hand},
    {"Shape1", "", platform::Rect{316, 208, 475, 81}, hand},
    {"Shape2", "", platform::Rect{392, 332, 393, 45}, hand},
    {"Shape3", "", platform::Rect{392, 389, 393, 56}, hand},
    {"Shape4", "", platform::Rect{400, 464, 385, 85}, hand},
};

// The chapter screen fS1L1.
inline constexpr ComponentRow kChapter[] = {
    {"iTlo", "", platform::Rect{0, 0, 800, 600}, arrow},
    {"sTematy", "", platform::Rect{24, 21, 91, 25}, hand},
    {"sWyjscie", "", platform::Rect{14, 185, 106, 35}, hand},
    {"sQuiz", "", platform::Rect{19, 142, 101, 37}, hand},
    {"sPomoc", "", platform::Rect{18, 101, 100, 34}, hand},
    {"sIndeks", "", platform::Rect{22, 58, 95, 33}, hand},
    {"Shape1", "", platform::Rect{312, 211, 470, 77}, hand},
    {"Shape2", "", platform::Rect{380, 309, 397, 35}, hand},
    {"Shape3", "", platform::Rect{642, 410, 132, 31}, hand},
    {"Image1", "", platform::Rect{516, 456, 269, 53}, hand},
};

// The keyword index fIndeks: the arrows and the list keep the arrow pointer.
inline constexpr ComponentRow kIndex[] = {
    {"iTlo", "", platform::Rect{0, 0, 800, 600}, arrow},
    {"sTematy", "", platform::Rect{24, 21, 91, 25}, hand},
    {"sWyjscie", "", platform::Rect{18, 185, 106, 35}, hand},
    {"sQuiz", "", platform::Rect{19, 142, 101, 37}, hand},
    {"sPomoc", "", platform::Rect{18, 97, 100, 34}, hand},
    {"sIndeks", "", platform::Rect{22, 58, 95, 33}, hand},
    {"iG", "", platform::Rect{659, 234, 55, 49}, arrow},
    {"iGw", "", platform::Rect{656, 232, 57, 52}, arrow},
    {"iD", "", platform::Rect{658, 458, 55, 50}, arrow},
    {"iDw", "", platform::Rect{656, 456, 55, 50}, arrow},
    {"SB1", "", platform::Rect{272, 232, 369, 279}, arrow},
    {"LB1", "SB1", platform::Rect{0, -4, 390, 3645}, arrow},
};

// The video lesson fVideo.
inline constexpr ComponentRow kVideoLesson[] = {
    {"iTlo", "", platform::Rect{0, 0, 800, 600}, arrow},
    {"Shape1", "", platform::Rect{32, 185, 77, 30}, hand},
    {"Shape2", "", platform::Rect{15, 59, 116, 38}, hand},
    {"Shape3", "", platform::Rect{13, 104, 118, 38}, hand},
    {"Shape4", "", platform::Rect{10, 141, 119, 36}, hand},
    {"iTemat", "", platform::Rect{155, 36, 650, 112}, arrow},
    {"sStart", "", platform::Rect{29, 21, 77, 24}, hand},
    {"iPauza", "", platform::Rect{23, 14, 88, 32}, hand},
    {"s1", "", platform::Rect{10, 95, 119, 39}, hand},
    {"Image1", "", platform::Rect{32, 224, 81, 33}, hand},
    {"Panel1", "", platform::Rect{158, 118, 641, 481}, arrow},
    {"iObraz", "Panel1", platform::Rect{0, 0, 641, 481}, arrow},
    // The captions (key N), added to the definition above the still; they take no mouse input.
    {"Subtitles1", "Panel1", platform::Rect{0, 0, 641, 481}, arrow},
    {"MP1", "", std::nullopt, arrow},
};

// The screen tour fTrzecia: every hotspot lies above every callout; of the
// callouts only the menu bar's shows the hand.
inline constexpr ComponentRow kTour[] = {
    {"iTlo", "", platform::Rect{0, 0, 800, 600}, arrow},
    {"iO9", "", platform::Rect{160, 488, 640, 112}, arrow},
    {"iO7", "", platform::Rect{160, 488, 640, 112}, arrow},
    {"iO6", "", platform::Rect{183, 251, 166, 139}, arrow},
    {"iO5", "", platform::Rect{160, 248, 161, 324}, arrow},
    {"iO8", "", platform::Rect{160, 133, 640, 140}, arrow},
    {"IO4", "", platform::Rect{160, 133, 640, 140}, arrow},
    {"IO3", "", platform::Rect{160, 133, 640, 140}, arrow},
    {"IO2", "", platform::Rect{160, 133, 640, 140}, arrow},
    {"IO1", "", platform::Rect{160, 133, 640, 140}, hand},
    {"Shape1", "", platform::Rect{32, 181, 77, 30}, hand},
    {"Shape2", "", platform::Rect{15, 55, 116, 38}, hand},
    {"Shape3", "", platform::Rect{9, 96, 118, 38}, hand},
    {"Shape4", "", platform::Rect{10, 141, 119, 36}, hand},
    {"iTemat", "", platform::Rect{155, 36, 643, 69}, arrow},
    {"sStart", "", platform::Rect{29, 21, 77, 24}, hand},
    {"iPauza", "", platform::Rect{23, 14, 88, 32}, hand},
    {"I1", "", platform::Rect{156, 132, 17, 17}, hand},
    {"I4", "", platform::Rect{160, 216, 17, 17}, hand},
    {"I2", "", platform::Rect{156, 152, 17, 17}, hand},
    {"i3", "", platform::Rect{156, 184, 17, 17}, hand},
    {"I5", "", platform::Rect{160, 252, 17, 17}, hand},
    {"I6", "", platform::Rect{212, 252, 13, 13}, hand},
    {"I7", "", platform::Rect{160, 572, 17, 17}, hand},
    {"iWroc", "", platform::Rect{28, 265, 86, 36}, hand},
    {"Image1", "", platform::Rect{32, 226, 77, 31}, hand},
    {"I8", "", platform::Rect{184, 232, 13, 17}, hand},
    {"I9", "", platform::Rect{216, 556, 17, 17}, hand},
    // The narration's captions (key N), added above all, up to the status bar; no mouse input.
    {"Subtitles1", "", platform::Rect{160, 118, 640, 460}, arrow},
};

// The notice panel fDemo (client area 582 x 366).
inline constexpr ComponentRow kNotice[] = {
    {"Image1", "", platform::Rect{0, 0, 583, 367}, arrow},
    {"Button1", "", platform::Rect{496, 324, 75, 25}, hand},
};

// The splash panel (client area 316 x 195).
inline constexpr ComponentRow kSplash[] = {
    {"Image1", "", platform::Rect{0, 0, 320, 200}, arrow},
};

struct ScreenTable {
    std::string_view screen;  // the screen's name, as its global reference
    std::span<const ComponentRow> components;
};

inline constexpr ScreenTable kScreens[] = {
    {"Form1", kMainMenu}, {"fS1", kSection},       {"fS1L1", kChapter}, {"fIndeks", kIndex},
    {"fVideo", kVideoLesson}, {"fTrzecia", kTour}, {"fDemo", kNotice},  {"SplashScreen", kSplash},
};

// The screens' periodic timers, each enabled from the creation of its screen.
struct TimerRow {
    std::string_view screen;
    int intervalMs;
};

inline constexpr TimerRow kTimers[] = {
    {"Form1", 500},     // the arrow blink
    {"fIndeks", 70},    // hold to scroll
    {"fVideo", 500},    // the watch on the player
    {"fTrzecia", 500},  // presentation-mode ticks
};

}  // namespace course_tables
