/*
 * Starts an outside program through the platform launcher and reports a failure in a message box.
 * LaunchFile copies its texts into fixed buffers, converts them to UTF-8 for the launcher, and
 * turns the failure message back into Windows-1250 for the toolkit. registerSpreadsheetProgram
 * gives the launcher the commands behind EXCEL.EXE, so it has to run before that name is launched.
 */
#include "media/FmxUtils.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/shell/launcher.h"
#include "platform/text/cp1250.h"
#include "toolkit/application.h"
#include "toolkit/message_box.h"

namespace {

// A zero-terminated copy of a text in a buffer of 80 characters.
using Buffer = std::array<char, 80>;

std::optional<Buffer> copyToBuffer(std::string_view text) {
    Buffer buffer{};
    // The zero-filled array supplies the terminator, so one byte must stay free for it; textOf
    // finds the end by that zero.
    if (text.size() >= buffer.size()) return std::nullopt;
    text.copy(buffer.data(), text.size());
    return buffer;
}

std::string_view textOf(const Buffer& buffer) { return std::string_view(buffer.data()); }

// The name under which the course starts the spreadsheet program.
constexpr std::string_view kSpreadsheetName = "EXCEL.EXE";

bool namesSpreadsheet(std::string_view fileName) {
    // Equal sizes keep the comparison from running past the constant. Only the given name is
    // folded to upper case, as the constant already is.
    return fileName.size() == kSpreadsheetName.size() &&
           std::equal(fileName.begin(), fileName.end(), kSpreadsheetName.begin(), [](char a, char b) {
               return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
           });
}

// What the user can do when no spreadsheet program is installed (UTF-8).
constexpr const char* kNoSpreadsheetProgram =
    "Zamiast programu Excel kurs uruchamia arkusz kalkulacyjny LibreOffice Calc albo Gnumeric, a żadnego z nich nie "
    "ma na tym komputerze. Zainstaluj jeden z nich, np. poleceniem „sudo apt install libreoffice-calc” albo „sudo "
    "apt install gnumeric”, i spróbuj ponownie.";

// The user's message for a program that could not be started.
std::string launchFailureMessage(std::string_view fileName, platform::shell::LaunchError error) {
    std::string message = platform::shell::failureMessage(fileName, error);
    if (namesSpreadsheet(fileName) && error == platform::shell::LaunchError::fileNotFound)
        message += std::string(" ") + kNoSpreadsheetProgram;
    return message;
}

}  // namespace

std::intptr_t LaunchFile(std::string_view fileName, std::string_view parameters, std::string_view defaultDir,
                         int /*showCommand*/) {
    const std::optional<Buffer> folder = copyToBuffer(defaultDir);
    const std::optional<Buffer> params = copyToBuffer(parameters);
    const std::optional<Buffer> file = copyToBuffer(fileName);
    // An overlong text ends here without a message box; the caller learns of it only from the
    // returned value.
    if (!folder || !params || !file) return static_cast<std::intptr_t>(platform::shell::LaunchError::fileNotFound);

    const std::string hostFile = platform::cp1250ToUtf8(textOf(*file));
    const platform::shell::LaunchResult result = platform::shell::launch(
        hostFile, platform::cp1250ToUtf8(textOf(*params)), std::filesystem::path(platform::cp1250ToUtf8(textOf(*folder))));
    // Without an Application there is no title to show, so the failure is then told by the result
    // alone.
    if (!result.started() && toolkit::Application::exists())
        toolkit::showMessageBox(platform::utf8ToCp1250(launchFailureMessage(hostFile, result.error())),
                                toolkit::Application::instance().title());
    return result.value;
}

void registerSpreadsheetProgram() {
    platform::shell::registerApplication("EXCEL.EXE", {{"localc"}, {"libreoffice", "--calc"}, {"gnumeric"}});
}
