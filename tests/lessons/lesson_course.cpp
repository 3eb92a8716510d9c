/*
 * Drives one course at a time for the lesson tests. begin() replaces the scenario that the other
 * helpers act on, so they need a course begun and not yet ended. The input helpers run the
 * scenario after giving their input, so its effects can be checked on return, while the waiting
 * helpers move the clock until a player stops or a timer is due.
 */
#include "tests/lessons/lesson_course.h"

#include <cstdlib>

#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "platform/system.h"
#include "shell/Unit1.h"

namespace lesson_tests {

std::filesystem::path clipsDir() { return WIRSK_LESSON_CLIPS_DIR; }

bool allNear(const platform::Image& image, platform::Pixel colour, int tolerance) {
    // An empty image counts as no match, since the loop would otherwise accept it without
    // comparing a pixel.
    if (image.empty()) return false;
    // The top byte is left out. With tolerance 12, a channel of 0x20 (32) accepts 20 to 44.
    for (platform::Pixel p : image.pixels())
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) > tolerance)
                return false;
    return true;
}

platform::Image shownFrame(const platform::Image& frame) { return frame.copy({0, 0, 640, 480}); }

void LessonCourse::end() { course_.reset(); }

void LessonCourse::begin(const std::filesystem::path& media, int desktopWidth, int desktopHeight) {
    // The old course must go first: make_unique would otherwise build the new one while the old
    // still lives.
    end();
    course_ = std::make_unique<testing_support::CourseScenario>(media, desktopWidth, desktopHeight);
    course_->start();
    ASSERT_NE(Form1, nullptr);
}

void LessonCourse::startLesson(int n) {
    Form1->StartLesson(n);
    s().run();
}

void LessonCourse::clickAt(platform::Point p, platform::MouseButton button) {
    s().click(p, button);
    s().run();
}

void LessonCourse::pressAt(platform::Point p) {
    s().press(p);
    s().run();
}

void LessonCourse::releaseAt(platform::Point p) {
    s().release(p);
    s().run();
}

void LessonCourse::silence() { s().system().sound().stop(); }

bool LessonCourse::playToEnd() {
    // A missing fVideo counts as not ended, so without a video lesson this gives false after 120
    // s.
    return s().runUntil([] { return fVideo && fVideo->MP1.mode() == toolkit::MediaMode::stopped; }, 120s, 10ms);
}

void LessonCourse::toNextTick(const toolkit::Timer& timer) {
    // Read before running, as the tick may set a new due time. The extra millisecond puts the
    // clock just past the tick.
    const platform::Time due = timer.due();
    s().run(due - s().now() + 1ms);
}

}  // namespace lesson_tests
