// Speed of composing the desktop: the whole main menu, the arrow's blink, and
// one scroll step of the keyword index (the region the step invalidates).
#include <benchmark/benchmark.h>

#include "screens/uIndeks.h"
#include "shell/Unit1.h"
#include "tests/support/course_scenario.h"

namespace {

using testing_support::CourseScenario;

void ComposeWholeMainMenu(benchmark::State& state) {
    CourseScenario s;
    s.start();
    for (auto _ : state) {
        s.app().desktop().invalidateAll();
        s.app().repaint();
    }
}
BENCHMARK(ComposeWholeMainMenu)->Unit(benchmark::kMillisecond);

void ArrowBlink(benchmark::State& state) {
    CourseScenario s;
    s.start();
    for (auto _ : state) {
        Form1->Strzalka.setVisible(!Form1->Strzalka.visible());
        s.app().repaint();
    }
}
BENCHMARK(ArrowBlink)->Unit(benchmark::kMicrosecond);

void IndexScrollStep(benchmark::State& state) {
    CourseScenario s;
    s.start();
    Form1->ShowSectionScreen(2);
    s.run();
    int direction = -20;
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 100 == 0) direction = -direction;
        fIndeks->SB1.scrollBy(0, direction);
        s.app().repaint();
    }
    fIndeks = nullptr;
}
BENCHMARK(IndexScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace
