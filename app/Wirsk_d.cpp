/*
 * Puts the splash on screen before the two createForm calls, so it covers their building time.
 */
#include "app/Wirsk_d.h"

#include "app/Splash.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"

void startCourse(toolkit::Application& application) {
    initializeSplash(application);
    application.setTitle(kApplicationTitle);
    application.createForm(Form1);
    application.createForm(fDemo);
}
