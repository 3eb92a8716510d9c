#include "toolkit/media_file_error.h"

#include <string>

#include "platform/files/media_folder.h"
#include "platform/text/cp1250.h"

namespace toolkit {

namespace {

std::string quoted(const std::string& text) { return "„" + text + "”"; }

std::string opening(std::string_view windowsPath) {
    return "Nie można otworzyć pliku " + quoted(platform::cp1250ToUtf8(windowsPath)) + ": ";
}

}  // namespace

platform::Error missingMediaFile(std::string_view windowsPath) {
    std::string message = opening(windowsPath) + "nie ma takiego pliku.";
    if (const auto host = platform::files::hostPathFor(windowsPath))
        message += " Na tym komputerze program szuka go jako " + quoted(host->string()) + ": umieść tam ten plik.";
    return platform::Error(message, "nie ma takiego pliku.");
}

platform::Error unusableMediaFile(std::string_view windowsPath, const std::filesystem::path& hostFile,
                                  const platform::Error& cause) {
    const std::string reason = cause.reason().empty() ? std::string(cause.what()) : cause.reason();
    return platform::Error(opening(windowsPath) + reason + " Na tym komputerze to plik " + quoted(hostFile.string()) + ".",
                           reason);
}

}  // namespace toolkit
