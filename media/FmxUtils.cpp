#include "media/FmxUtils.h"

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
    if (text.size() >= buffer.size()) return std::nullopt;
    text.copy(buffer.data(), text.size());
    return buffer;
}

std::string_view textOf(const Buffer& buffer) { return std::string_view(buffer.data()); }

}  // namespace

std::intptr_t LaunchFile(std::string_view fileName, std::string_view parameters, std::string_view defaultDir,
                         int /*showCommand*/) {
    const std::optional<Buffer> folder = copyToBuffer(defaultDir);
    const std::optional<Buffer> params = copyToBuffer(parameters);
    const std::optional<Buffer> file = copyToBuffer(fileName);
    if (!folder || !params || !file) return static_cast<std::intptr_t>(platform::shell::LaunchError::fileNotFound);

    const std::string hostFile = platform::cp1250ToUtf8(textOf(*file));
    const platform::shell::LaunchResult result = platform::shell::launch(
        hostFile, platform::cp1250ToUtf8(textOf(*params)), std::filesystem::path(platform::cp1250ToUtf8(textOf(*folder))));
    if (!result.started() && toolkit::Application::exists())
        toolkit::showMessageBox(platform::utf8ToCp1250(platform::shell::failureMessage(hostFile, result.error())),
                                toolkit::Application::instance().title());
    return result.value;
}

void registerSpreadsheetProgram() {
    platform::shell::registerApplication("EXCEL.EXE", {{"localc"}, {"libreoffice", "--calc"}, {"gnumeric"}});
}
