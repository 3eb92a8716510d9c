/*
 * Builds the errors for files that cannot be played from one sentence pattern: a fixed opening,
 * the quoted path and a reason. The public functions supply just the reason and return the Error,
 * so throwing is left to the caller.
 */
#include "platform/video/media_errors.h"

#include <string>

namespace platform::video::media_errors {

namespace {

std::string quoted(const std::filesystem::path& path) { return "„" + path.string() + "”"; }

// Gives Error the whole sentence and then the bare reason. For a missing a.avi the second string
// is just "plik nie istnieje.". No full stop is added here, so each reason brings its own.
Error fail(const std::filesystem::path& path, const std::string& what) {
    return Error("Nie można otworzyć pliku " + quoted(path) + ": " + what, what);
}

}  // namespace

Error missing(const std::filesystem::path& path) { return fail(path, "plik nie istnieje."); }
Error unreadable(const std::filesystem::path& path) { return fail(path, "pliku nie można odczytać."); }
Error corrupt(const std::filesystem::path& path) {
    return fail(path, "plik jest uszkodzony albo nie jest filmem AVI ani dźwiękiem WAVE.");
}
Error noStream(const std::filesystem::path& path) {
    return fail(path, "plik nie zawiera obrazu ani dźwięku, które można odtworzyć.");
}
Error needsFfmpeg(const std::filesystem::path& path, std::string_view formatName) {
#if defined(WIRSK_FFMPEG_PATH_COMPILED_OUT)
    // Built without the FFmpeg path (the browser's build): installing the
    // libraries would not help, so the message does not send the user there.
    return fail(path, "plik jest zapisany w formacie " + std::string(formatName) +
                          ", którego ta wersja programu nie odtwarza.");
#else
    // The format name stands in mid-sentence, so it should read as a name and carry no punctuation
    // of its own.
    return fail(path, "plik jest zapisany w formacie " + std::string(formatName) +
                          ", który program odtwarza za pomocą bibliotek FFmpeg, a tych nie zainstalowano. "
                          "Można je zainstalować poleceniem „" +
                          std::string(kFfmpegInstallCommand) + "”.");
#endif
}

}  // namespace platform::video::media_errors
