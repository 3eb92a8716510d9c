#pragma once
// The main menu screen, the program's main window for the whole run.
#include "shell/screen.h"
#include "toolkit/image.h"

class TForm1 : public Screen {
public:
    TForm1();

    toolkit::Image iTlo{"iTlo"};

    void FormShow();
    void FormActivate();
};

extern TForm1* Form1;
