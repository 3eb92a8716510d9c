// The shell service in a page: a web page may not start the programs of the
// computer it is shown on, so every start fails with "access denied", and the
// user's message says why and what to do instead. Registered applications
// are kept for the same answers as on the desktop, and nothing else is looked
// up. (The parameters are never split here, as nothing is started.)
#include <string>

#include "platform/shell/launcher.h"

namespace platform::shell {

void registerApplication(std::string_view, std::vector<std::vector<std::string>>) {}

LaunchResult launch(std::string_view fileName, std::string_view parameters, const std::filesystem::path&) {
    if (fileName.empty() || fileName.find('\0') != std::string_view::npos ||
        parameters.find('\0') != std::string_view::npos)
        return {static_cast<std::intptr_t>(LaunchError::fileNotFound), 0};
    return {static_cast<std::intptr_t>(LaunchError::accessDenied), 0};
}

std::string failureMessage(std::string_view fileName, LaunchError error) {
    const std::string start = "Nie można uruchomić programu „" + std::string(fileName) + "”";
    if (error == LaunchError::accessDenied)
        return start + " ze strony internetowej: przeglądarka nie pozwala stronie uruchamiać programów zainstalowanych "
                       "na komputerze. Jeśli ten program jest na Twoim komputerze, otwórz go samodzielnie.";
    return start + ": nie znaleziono takiego programu.";
}

}  // namespace platform::shell
