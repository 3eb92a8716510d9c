// Captions in the real program: the key N, pressed on the real window,
// switches the lesson's captions on and off; they start off.
#include <gtest/gtest.h>

#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

using platform::Image;

// The caption band along the bottom of the video panel.
constexpr platform::Rect kCaptions{158, 535, 641, 64};

// The captions' lettering is a pale yellow that the lesson video does not hold.
int captionPixels(const Image& d) {
    int n = 0;
    for (int y = kCaptions.top; y < kCaptions.bottom(); ++y)
        for (int x = kCaptions.left; x < kCaptions.right(); ++x) {
            const platform::Pixel p = d.at(x, y);
            n += platform::redOf(p) > 235 && platform::greenOf(p) > 235 && platform::blueOf(p) > 190 &&
                 platform::blueOf(p) < 240;
        }
    return n;
}

TEST(Captions, TheKeyNSwitchesTheLessonsCaptions) {
    CourseRun run;
    run.click({545, 246});
    run.waitForDesktop("the section screen", [](const Image& d) { return shows(d, CourseScreen::section); });
    run.click({588, 354});
    run.waitForDesktop("the chapter screen", [](const Image& d) { return shows(d, CourseScreen::chapter); });
    run.click({708, 425});
    run.waitForDesktop("lesson 1 playing without captions", [](const Image& d) {
        return shows(d, CourseScreen::videoLesson) && captionPixels(d) == 0;
    });
    run.key("n");
    run.waitForDesktop("the caption of the moment", [](const Image& d) { return captionPixels(d) > 80; }, 20s);
    run.key("n");
    run.waitForDesktop("the captions gone again", [](const Image& d) { return captionPixels(d) == 0; }, 20s);
}

}  // namespace
}  // namespace e2e
