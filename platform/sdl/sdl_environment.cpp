/*
 * Turns the variables that choose a display into SDL's driver list and into the Polish texts shown
 * when opening it fails. The driver list and the failure text read them through one helper, so
 * both agree on what counts as set. clearEmptyVariables() changes the process's own environment,
 * so it has to run before SDL looks at it.
 */
#include "platform/sdl/sdl_environment.h"

#include <cstdlib>

namespace platform::sdl {

namespace {

// The pointer belongs to the environment: use or copy it before the variable is changed or unset.
const char* value(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v ? v : nullptr;
}

// "DISPLAY=:1" and the like, for the displays the environment names.
std::string namedDisplays() {
    std::string names;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = value(variable);
        if (!v) continue;
        if (!names.empty()) names += " i ";
        names += "„" + std::string(variable) + "=" + v + "”";
    }
    return names;
}

}  // namespace

void clearEmptyVariables() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
        const char* v = std::getenv(variable);
        if (v && !*v) ::unsetenv(variable);
    }
}

std::string displayDrivers() {
    // Left to itself SDL would end on its offscreen driver, and the course
    // would run where nobody sees it.
    if (const char* chosen = value("SDL_VIDEODRIVER")) return chosen;
    std::string list;
    if (value("DISPLAY")) list = "x11";
    // With both displays named the list is "x11,wayland", so x11 comes first; with only the second
    // it is "wayland", without a leading comma.
    if (value("WAYLAND_DISPLAY")) list += list.empty() ? "wayland" : ",wayland";
    return list;
}

std::string noDisplayMessage() {
    return "Nie można otworzyć okna programu: nie ma ekranu graficznego (zmienne DISPLAY i WAYLAND_DISPLAY nie są "
           "ustawione). Uruchom program z pulpitu graficznego albo wskaż ekran, np. DISPLAY=:0.";
}

std::string displayFailedMessage() {
    std::string message = "Nie można otworzyć okna programu: ";
    const std::string displays = namedDisplays();
    // A chosen driver overrides the displays in displayDrivers(), so the message blames it first
    // and names the displays only as an addition.
    if (const char* chosen = value("SDL_VIDEODRIVER")) {
        message += "sterownik obrazu „SDL_VIDEODRIVER=" + std::string(chosen) + "” nie działa";
        if (!displays.empty()) message += " z ekranem " + displays;
        return message + ". Usuń tę zmienną albo ustaw ją na x11 lub wayland i uruchom program ponownie.";
    }
    message += displays.empty() ? std::string("ekran nie odpowiada") : "ekran " + displays + " nie odpowiada";
    return message + ". Sprawdź, czy ten ekran działa i czy wolno z niego korzystać (np. xhost, XAUTHORITY), "
                     "a potem uruchom program ponownie.";
}

}  // namespace platform::sdl
