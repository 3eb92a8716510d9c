#pragma once
// The whole course on the headless backend, for the lesson screens: started
// with its main screen shown, the lessons opened through the main screen's
// navigator, input given at screen positions, the virtual clock moved to the
// lesson screens' timer ticks and to the end of a video.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/graphics/image.h"
#include "tests/support/course_scenario.h"
#include "toolkit/timer.h"

namespace lesson_tests {

using namespace std::chrono_literals;

// The folder with the tests' clips 1.avi and 2.avi (2.3 s each, three flat
// colours, the last one 0.3 s long) and the demo cues, narration and title band.
std::filesystem::path clipsDir();

// Colours of the generated clips: the last frame of 1.avi and of 2.avi, and
// the colour 1.avi shows from 1 s to 2 s.
inline constexpr platform::Pixel kLastColour1 = 0xFF2020C0;
inline constexpr platform::Pixel kMiddleColour1 = 0xFF20C020;
inline constexpr platform::Pixel kLastColour2 = 0xFFD020D0;

// Whether every pixel of `image` lies within `tolerance` of `colour` in each channel.
bool allNear(const platform::Image& image, platform::Pixel colour, int tolerance = 12);
// The panel's top-left 640 x 480 as the player shows it.
platform::Image shownFrame(const platform::Image& frame);

class LessonCourse : public ::testing::Test {
protected:
    void SetUp() override { begin(clipsDir()); }
    void TearDown() override { end(); }

    // A fresh course on a desktop of the given size, started and showing its main screen.
    void begin(const std::filesystem::path& media, int desktopWidth = 800, int desktopHeight = 600);

    void end();

    testing_support::CourseScenario& s() { return *course_; }

    // The navigator's start of a lesson, as JAK ZACZĄĆ or the logo call it.
    void startLesson(int n);
    // A press and release of `button` at a desktop point, handled.
    void clickAt(platform::Point p, platform::MouseButton button = platform::MouseButton::left);
    void pressAt(platform::Point p);
    void releaseAt(platform::Point p);
    // Ends the sound playing, so that the next request shows in lastSound().
    void silence();
    std::string lastSound() { return course_->lastSound(); }
    // What the display shows in `r`: what the program has presented so far.
    platform::Image presented(platform::Rect r) { return course_->backend().screen().copy(r); }
    // Runs until the video lesson's player has stopped at the end of its video.
    bool playToEnd();
    // Runs until just after the next tick of `timer`.
    void toNextTick(const toolkit::Timer& timer);

private:
    std::unique_ptr<testing_support::CourseScenario> course_;
};

}  // namespace lesson_tests
