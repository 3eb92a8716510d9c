// In a page the display is the page's canvas, which SDL's emscripten driver
// draws on; no variable of an environment chooses it.
#include "platform/sdl/sdl_environment.h"

namespace platform::sdl {

void clearEmptyVariables() {}

std::string displayDrivers() { return "emscripten"; }

std::string noDisplayMessage() { return "Nie można pokazać programu: strona nie ma miejsca na jego obraz."; }

std::string displayFailedMessage() {
    return "Nie można pokazać programu na tej stronie: przeglądarka nie pozwala rysować na stronie. Odśwież stronę "
           "albo otwórz ją w innej przeglądarce.";
}

}  // namespace platform::sdl
