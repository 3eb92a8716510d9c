/*
 * Turns a media file's Windows path into a host file that can be read, or into an error with a
 * Polish message for the user. readableMediaFile() resolves the path and checks what it finds;
 * missingMediaFile() looks at the place again, because something unusable there needs another
 * message than an absent file. The messages share the beginning made by opening().
 */
#include "toolkit/media_file_error.h"

#include <optional>
#include <string>

#include "platform/files/host_file.h"
#include "platform/files/media_folder.h"
#include "platform/text/cp1250.h"

namespace toolkit {

namespace {

namespace files = platform::files;

std::string quoted(const std::string& text) { return "„" + text + "”"; }

std::string opening(std::string_view windowsPath) {
    return "Nie można otworzyć pliku " + quoted(platform::cp1250ToUtf8(windowsPath)) + ": ";
}

platform::Error unusable(std::string_view windowsPath, const std::filesystem::path& hostFile, const std::string& reason) {
    // The reason is also passed by itself, without the paths around it.
    return platform::Error(opening(windowsPath) + reason + " Na tym komputerze to " + quoted(hostFile.string()) + ".", reason);
}

}  // namespace

std::filesystem::path readableMediaFile(std::string_view windowsPath) {
    const std::optional<std::filesystem::path> path = files::resolve(windowsPath);
    if (!path) throw missingMediaFile(windowsPath);
    const files::FileCheck check = files::checkFile(*path);
    if (check.kind == files::EntryKind::missing) throw missingMediaFile(windowsPath);  // gone meanwhile
    if (!check.readable()) throw unusable(windowsPath, *path, check.problem);
    return *path;
}

platform::Error missingMediaFile(std::string_view windowsPath) {
    // Something in the file's place that is no regular file, or a folder on
    // the way that may not be entered: that is what the user must know.
    std::optional<std::filesystem::path> place = files::findEntry(windowsPath);
    // An entry really found comes first; the computed host path serves only when there is none.
    if (!place) place = files::hostPathFor(windowsPath);
    if (place) {
        const files::FileCheck check = files::checkFile(*place);
        if (check.kind != files::EntryKind::missing && !check.readable()) return unusable(windowsPath, *place, check.problem);
    }
    std::string message = opening(windowsPath) + "nie ma takiego pliku.";
    // The hint where to put the file is added only if a host path can be worked out.
    if (const auto host = files::hostPathFor(windowsPath))
        message += " Na tym komputerze program szuka go jako " + quoted(host->string()) + ": umieść tam ten plik.";
    return platform::Error(message, "nie ma takiego pliku.");
}

platform::Error unusableMediaFile(std::string_view windowsPath, const std::filesystem::path& hostFile,
                                  const platform::Error& cause) {
    // A cause that carries no separate reason contributes its whole message instead.
    return unusable(windowsPath, hostFile, cause.reason().empty() ? std::string(cause.what()) : cause.reason());
}

}  // namespace toolkit
