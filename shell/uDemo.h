#pragma once
// The notice panel: shown modally for the options whose content this demo
// build does not contain. Made once at start-up and kept; closing only hides it.
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/image.h"

class TfDemo : public toolkit::Form {
public:
    TfDemo();

    toolkit::Image Image1{"Image1"};
    toolkit::Button Button1{"Button1"};

    void Button1Click(toolkit::Control& sender);
};

extern TfDemo* fDemo;
