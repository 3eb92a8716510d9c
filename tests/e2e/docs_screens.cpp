// Makes the screenshots of the README: every screen of the course, composed
// by the headless backend along the course's typical run, written as PNG
// files into the folder given (docs/screens of the source tree for the
// docs_screens target).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/course_scenario.h"

namespace {

using namespace std::chrono_literals;
using testing_support::CourseScenario;

bool panelShowsVideo(CourseScenario& course) {
    // Some pixels of the video panel that are no longer its plain colour.
    const platform::Image panel = course.screen({158, 118, 641, 481});
    int drawn = 0;
    for (const platform::Pixel p : panel.pixels()) drawn += (p & 0xFFFFFFu) != (platform::rgb(74, 65, 141) & 0xFFFFFFu);
    return drawn > 10000;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    CourseScenario course;
    course.start();
    int written = 0;
    auto shot = [&](const std::string& name, const std::string& what) {
        course.savePng((out / (name + ".png")).string());
        std::printf("%s.png: %s\n", name.c_str(), what.c_str());
        ++written;
    };
    auto clickAndWait = [&](platform::Point p, platform::Duration settle = 600ms) {
        course.click(p);
        course.run(settle);
    };

    course.run(200ms);
    shot("main-menu", "the main menu, with the arrow over the first section");
    // The notice panel is modal: its picture is taken, and the panel closed,
    // by a step that its own loop runs.
    course.click({68, 118});
    course.at(500ms, [&] {
        shot("notice", "the notice panel, from POMOC");
        course.click({109 + 496 + 37, 117 + 324 + 12});
    });
    course.run(1s);
    clickAndWait({69, 74});
    shot("index", "the keyword index");
    clickAndWait({68, 33});
    clickAndWait({545, 246});
    shot("section", "the first section's screen");
    clickAndWait({588, 354});
    shot("chapter", "the first chapter's screen");
    clickAndWait({708, 425});
    if (!course.runUntil([&] { return panelShowsVideo(course); }, 30s)) {
        std::fprintf(stderr, "lesson 1 shows no video\n");
        return 1;
    }
    course.run(16s);
    shot("lesson-1", "lesson 1, a video lesson");
    clickAndWait({70, 139});
    course.runUntil([&] { return panelShowsVideo(course); }, 30s);
    course.key('N', 0, 'n');  // the captions on
    course.run(8800ms);  // the Programs menu open, the spreadsheet's entry lit
    shot("lesson-2", "lesson 2, the program started from the Start menu, with its captions");
    course.key('N', 0, 'n');
    clickAndWait({70, 139}, 1s);
    clickAndWait({218, 258});
    shot("tour", "lesson 3, the screen tour, with the callout of the active cell");
    std::printf("%d screens written to %s\n", written, out.string().c_str());
    return 0;
}
