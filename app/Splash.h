#pragma once
// The splash panel, on view while the course builds its screens.
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/image.h"

class TSplashScreen : public toolkit::Form {
public:
    TSplashScreen();

    toolkit::Image Image1{"Image1"};
};

extern TSplashScreen* SplashScreen;

// The unit's initialisation: made owned by the application, shown and
// painted completely at once, before anything else is built.
void initializeSplash(toolkit::Application& application);
