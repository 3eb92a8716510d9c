#include "lessons/uVideo.h"

TfVideo* fVideo = nullptr;

TfVideo::TfVideo() : Screen("fVideo") {
    for (toolkit::Control* c : std::initializer_list<toolkit::Control*>{
             &iTlo, &Shape1, &Shape2, &Shape3, &Shape4, &iTemat, &sStart, &iPauza, &s1, &Image1, &Panel1})
        c->setParent(this);
    iObraz.setParent(&Panel1);
    MP1.setDisplay(&Panel1);
}
