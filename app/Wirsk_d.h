#pragma once
// The program: start-up and shutdown of the course.
#include "toolkit/application.h"

inline constexpr const char* kApplicationTitle = "Wirsk Excel - Demo";

// The start sequence up to the message loop: the splash panel first, painted
// at once; then the title, the main screen (the main window) and the notice
// panel. The loop, run by the caller, shows the main screen.
void startCourse(toolkit::Application& application);
