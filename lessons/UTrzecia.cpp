#include "lessons/UTrzecia.h"

TfTrzecia* fTrzecia = nullptr;

TfTrzecia::TfTrzecia() : Screen("fTrzecia") {
    iTlo.setParent(this);
    iTemat.setParent(this);
    iPauza.setParent(this);
}
