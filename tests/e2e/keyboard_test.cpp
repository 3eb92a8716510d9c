// The course with the keyboard alone, as its users get it: real window, keys
// through the X server, from the main menu to the screen tour and back, and
// out through WYJŚCIE. The focus ring is read off the screen: black and white
// dashes on the 2-pixel band round the hotspot that has the focus.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

using platform::Image;
using platform::Rect;

// The band the ring takes round `r`.
bool inBand(Rect r, int x, int y) {
    const Rect outer{r.left - 2, r.top - 2, r.width + 4, r.height + 4};
    return outer.contains({x, y}) && !r.contains({x, y});
}

bool ringAround(const Image& d, Rect r) {
    bool black = false, white = false;
    for (int y = r.top - 2; y < r.bottom() + 2; ++y)
        for (int x = r.left - 2; x < r.right() + 2; ++x) {
            if (!inBand(r, x, y)) continue;
            const platform::Pixel p = d.at(x, y) & 0xFFFFFFu;
            black |= p == 0x000000u;
            white |= p == 0xFFFFFFu;
            if (p != 0x000000u && p != 0xFFFFFFu) return false;
        }
    return black && white;
}

// The screen with the ring round `r`, and nothing else over its picture.
bool showsWithRing(const Image& d, CourseScreen screen, const char* pictureName, Rect r) {
    if (!ringAround(d, r)) return false;
    Image erased = d;
    const Image& background = picture(pictureName);
    for (int y = r.top - 2; y < r.bottom() + 2; ++y)
        for (int x = r.left - 2; x < r.right() + 2; ++x)
            if (inBand(r, x, y) && background.bounds().contains({x, y})) erased.at(x, y) = background.at(x, y);
    return shows(erased, screen);
}

void keys(CourseRun& run, const std::string& keysym, int times) {
    for (int i = 0; i < times; ++i) run.key(keysym);
}

// The hotspots the run goes over, as the screens define them.
constexpr Rect kMenuTematy{24, 21, 91, 25};
constexpr Rect kMenuSection1{310, 207, 471, 78};
constexpr Rect kMenuWyjscie{18, 181, 106, 35};
constexpr Rect kSectionChapter1{392, 332, 393, 45};
constexpr Rect kChapterJakZaczac{642, 410, 132, 31};
constexpr Rect kPause{23, 14, 88, 32};
constexpr Rect kVideoNext{13, 104, 118, 38};
constexpr Rect kTourMenuBarDot{156, 132, 17, 17};

TEST(KeyboardOnly, FromTheMainMenuToTheTourAndBackAndOutThroughWyjscie) {
    CourseRun run;
    const ReferenceSound klik = referenceSound(mediaFolder() / "klik.wav");
    const ReferenceSound gong = referenceSound(mediaFolder() / "gong.wav");
    const ReferenceSound narration = referenceSound(mediaFolder() / "3.wav");
    const ReferenceSound farewell = referenceSound(mediaFolder() / "koniec.wav");
    // The pointer rests over the window, which takes the keys; it moves no more until the end.
    run.move({790, 590});

    // No ring before the first Tab; the first one shows it round TEMATY.
    run.waitForDesktop("the main menu without a ring", [](const Image& d) { return shows(d, CourseScreen::mainMenu); });
    run.key("Tab");
    run.waitForDesktop("the ring round TEMATY", [](const Image& d) {
        return showsWithRing(d, CourseScreen::mainMenu, "main_menu", kMenuTematy);
    });

    // TEMATY, INDEKS, POMOC, QUIZ, WYJŚCIE, then the first section: Enter
    // gives its click cue and opens the section screen, the ring on its TEMATY.
    keys(run, "Tab", 5);
    run.waitForDesktop("the ring round the first section", [](const Image& d) {
        return showsWithRing(d, CourseScreen::mainMenu, "main_menu", kMenuSection1);
    });
    std::uint64_t mark = run.audio().frames();
    run.key("Return");
    run.waitForSound(klik, mark);
    run.waitForDesktop("the section screen, the ring on its TEMATY", [](const Image& d) {
        return showsWithRing(d, CourseScreen::section, "section", kMenuTematy);
    });

    // The strip, the section title, then the first chapter.
    keys(run, "Tab", 6);
    run.waitForDesktop("the ring round the first chapter", [](const Image& d) {
        return showsWithRing(d, CourseScreen::section, "section", kSectionChapter1);
    });
    run.key("Return");
    run.waitForDesktop("the chapter screen", [](const Image& d) {
        return showsWithRing(d, CourseScreen::chapter, "chapter", kMenuTematy);
    });

    // JAK ZACZĄĆ: the gong, then lesson 1 with the ring on PAUZA.
    keys(run, "Tab", 7);
    run.waitForDesktop("the ring round JAK ZACZĄĆ", [](const Image& d) {
        return showsWithRing(d, CourseScreen::chapter, "chapter", kChapterJakZaczac);
    });
    mark = run.audio().frames();
    run.key("Return");
    run.waitForSound(gong, mark);
    // NASTĘPNY (after POWTÓRZ) twice: lesson 2, then the tour with its narration.
    for (const char* next : {"lesson 2", "the tour"}) {
        // A lesson just opened has the ring on its first stop, PAUZA.
        run.waitForDesktop(std::string("a lesson before ") + next + ", the ring round PAUZA", [](const Image& d) {
            return showsWithRing(d, CourseScreen::videoLesson, "video_lesson", kPause);
        });
        keys(run, "Tab", 2);
        run.waitForDesktop(std::string("the ring round NASTĘPNY before ") + next,
                           [](const Image& d) { return ringAround(d, kVideoNext); });
        mark = run.audio().frames();
        run.key("Return");
        run.waitForSound(klik, mark);
    }
    run.waitForDesktop("the tour, the ring round PAUZA", [](const Image& d) {
        return showsWithRing(d, CourseScreen::tour, "tour", kPause);
    });
    run.waitForSound(narration, mark, 0.8);

    // PAUZA, POWTÓRZ, NASTĘPNY, then the menu bar's dot: its callout.
    keys(run, "Tab", 3);
    run.waitForDesktop("the ring round the menu bar's dot", [](const Image& d) { return ringAround(d, kTourMenuBarDot); });
    mark = run.audio().frames();
    run.key("Return");
    run.waitForSound(klik, mark);
    run.waitForDesktop("the callout of the menu bar", [](const Image& d) {
        return mismatches(d, picture("tour_io1"), {160, 133}, {160, 133, 640, 140},
                          {{kTourMenuBarDot.left - 2, kTourMenuBarDot.top - 2, 21, 21}}) == 0;
    });

    // Escape is MENU: its click cue, then the main menu, the ring where it was.
    mark = run.audio().frames();
    run.key("Escape");
    run.waitForSound(klik, mark);
    run.waitForDesktop("the main menu, the ring still round the first section", [](const Image& d) {
        return showsWithRing(d, CourseScreen::mainMenu, "main_menu", kMenuSection1);
    });

    // Shift+Tab back to WYJŚCIE: the farewell to its end, then status 0.
    run.key("shift+Tab");
    run.waitForDesktop("the ring round WYJŚCIE", [](const Image& d) {
        return showsWithRing(d, CourseScreen::mainMenu, "main_menu", kMenuWyjscie);
    });
    mark = run.audio().frames();
    run.key("Return");
    run.waitForSound(farewell, mark, 0.8);
    EXPECT_EQ(run.waitForExit(), 0) << run.programErrors();
    EXPECT_FALSE(run.audio().find(klik, mark, 0.9, klik.samples.size()).has_value()) << "WYJŚCIE played a cue";
    EXPECT_EQ(run.programErrors().find("Sanitizer"), std::string::npos) << run.programErrors();
}

TEST(KeyboardOnly, TheRingGoesWithTheNextMovementOfTheMouse) {
    CourseRun run;
    run.move({790, 590});
    keys(run, "Tab", 6);
    run.waitForDesktop("the ring round the first section", [](const Image& d) {
        return showsWithRing(d, CourseScreen::mainMenu, "main_menu", kMenuSection1);
    });
    run.move({700, 590});
    run.waitForDesktop("the main menu without a ring", [](const Image& d) { return shows(d, CourseScreen::mainMenu); });
    // The next Tab moves on from the focus and shows the ring again.
    run.key("Tab");
    run.waitForDesktop("the ring round the second section", [](const Image& d) {
        return showsWithRing(d, CourseScreen::mainMenu, "main_menu", {248, 330, 537, 77});
    });
}

}  // namespace
}  // namespace e2e
