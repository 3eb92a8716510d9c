// The typical run of the course, from the first click on the main menu to the
// screen tour and back to the main menu, as its users get it: real window,
// real mouse, the sound as the audio device receives it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "platform/graphics/picture_decoder.h"
#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

using platform::Image;
using platform::Rect;

// The video panel of the lesson screen and its colour while nothing is drawn in it.
constexpr Rect kPanel{158, 118, 641, 481};
constexpr platform::Pixel kPanelColor = platform::rgb(74, 65, 141);

int pixelsUnlike(const Image& d, Rect r, platform::Pixel color) {
    int n = 0;
    for (int y = r.top; y < r.bottom(); ++y)
        for (int x = r.left; x < r.right(); ++x) n += (d.at(x, y) & 0xFFFFFFu) != (color & 0xFFFFFFu);
    return n;
}

const Image& titleBand() {
    static const Image band = [] {
        std::ifstream in(mediaFolder() / "2.bmp", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        return platform::decodeBmp(std::as_bytes(std::span(bytes.data(), bytes.size())), "2.bmp");
    }();
    return band;
}

// The lesson screen with the video playing in its panel, PAUZA over START.
bool playingLesson(const Image& d) {
    return shows(d, CourseScreen::videoLesson) && mismatches(d, picture("pause"), {23, 14}, {23, 14, 88, 32}) == 0 &&
           pixelsUnlike(d, kPanel, kPanelColor) > 10000;
}
bool withoutTitleBand(const Image& d) {
    return mismatches(d, picture("video_lesson"), {0, 0}, {155, 36, 645, 82}) == 0;
}
bool withTitleBand(const Image& d) { return mismatches(d, titleBand(), {155, 36}, {155, 36, 643, 69}) == 0; }

// The blue frame around NASTĘPNY: the pen keeps only the blue of what lies beneath.
bool frameShown(const Image& d) {
    for (int x = 20; x < 120; x += 10) {
        const platform::Pixel p = d.at(x, 96);
        if (platform::redOf(p) != 0 || platform::greenOf(p) != 0) return false;
    }
    return true;
}

// The FFmpeg libraries mapped into the process, one a line.
std::string ffmpegMapped(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> found;
    for (std::string line; std::getline(maps, line);)
        for (const char* name : {"/libavcodec.so", "/libavformat.so", "/libavutil.so", "/libswscale.so", "/libswresample.so"})
            if (line.find(name) != std::string::npos) found.insert(line.substr(line.find('/')));
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    return all;
}

TEST(TypicalRun, FromTheFirstSectionToTheTourAndBackToTheMainMenu) {
    CourseRun run;
    const ReferenceSound klik = referenceSound(mediaFolder() / "klik.wav");
    const ReferenceSound gong = referenceSound(mediaFolder() / "gong.wav");
    const ReferenceSound narration = referenceSound(mediaFolder() / "3.wav");

    // 1. The first section title: the click cue on press, the section screen on release.
    std::uint64_t mark = run.audio().frames();
    run.press({545, 246});
    run.waitForSound(klik, mark);
    run.release({545, 246});
    run.waitForDesktop("the section screen", [](const Image& d) { return shows(d, CourseScreen::section); });

    // 2. The first chapter leads to the chapter screen the same way.
    mark = run.audio().frames();
    run.press({588, 354});
    run.waitForSound(klik, mark);
    run.release({588, 354});
    run.waitForDesktop("the chapter screen", [](const Image& d) { return shows(d, CourseScreen::chapter); });

    // 3. JAK ZACZĄĆ sounds the gong on press; its release opens lesson 1,
    //    which has no title band, with its video playing in the panel.
    mark = run.audio().frames();
    run.press({708, 425});
    run.waitForSound(gong, mark);
    mark = run.audio().frames();
    run.release({708, 425});
    run.waitForDesktop("lesson 1 playing, without a title band",
                       [](const Image& d) { return playingLesson(d) && withoutTitleBand(d); });
    // The lesson's own sound track reaches the audio device.
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (run.audio().peak(mark, run.audio().frames()) < 0.05f) {
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "lesson 1 plays no sound";
        std::this_thread::sleep_for(100ms);
    }

    // 4. When the video has ended, PAUZA gives way to START, the last frame
    //    stays in the panel and a frame blinks around NASTĘPNY.
    const Image ended = run.waitForDesktop(
        "the end of lesson 1: the frame around NASTĘPNY, START uncovered, the last frame kept",
        [](const Image& d) {
            return frameShown(d) && shows(d, CourseScreen::videoLesson) &&
                   mismatches(d, picture("video_lesson"), {0, 0}, {23, 14, 88, 32}) == 0 &&
                   pixelsUnlike(d, kPanel, kPanelColor) > 10000;
        },
        120s);
    const Image later = run.waitForDesktop("the frame around NASTĘPNY hidden again by its blink",
                                           [](const Image& d) { return !frameShown(d); });
    EXPECT_EQ(mismatches(later, ended, {0, 0}, kPanel), 0) << "the still in the panel changed";

    // 5. NASTĘPNY (below the frame, which does not reach that far) opens
    //    lesson 2 with its title band, and from there the screen tour, whose
    //    narration starts.
    run.click({70, 139});
    run.waitForDesktop("lesson 2 playing, with its title band",
                       [](const Image& d) { return playingLesson(d) && withTitleBand(d); });
    // Both lessons play on the engine of our own: FFmpeg's libraries are not even loaded.
    EXPECT_EQ(ffmpegMapped(run.program().pid()), "");
    mark = run.audio().frames();
    run.click({70, 139});
    run.waitForDesktop("the screen tour with the title band and WRÓĆ", [](const Image& d) {
        return shows(d, CourseScreen::tour) && withTitleBand(d) &&
               mismatches(d, picture("back"), {28, 265}, {28, 265, 78, 36}) == 0 &&
               mismatches(d, picture("pause"), {23, 14}, {23, 14, 88, 32}) == 0;
    });
    run.waitForSound(narration, mark, 0.8);

    // A dot shows its callout, with the click cue that ends the narration.
    mark = run.audio().frames();
    run.click({164, 140});
    run.waitForSound(klik, mark);
    run.waitForDesktop("the callout of the menu bar", [](const Image& d) {
        return mismatches(d, picture("tour_io1"), {160, 133}, {160, 133, 640, 140}) == 0;
    });

    // 6. MENU: the click cue on press; the release leaves only the main menu.
    mark = run.audio().frames();
    run.press({70, 196});
    run.waitForSound(klik, mark);
    run.release({70, 196});
    run.waitForDesktop("the main menu", [](const Image& d) { return shows(d, CourseScreen::mainMenu); });
}

}  // namespace
}  // namespace e2e
