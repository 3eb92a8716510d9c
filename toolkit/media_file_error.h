#pragma once
// The user's message for a file of the media folder that cannot be used. It
// names the file as the program does (its Windows path), says what is really
// wrong (nothing there, a folder or a FIFO or a device in its place, a link
// that leads nowhere or round in a loop, no permission to read it, damaged
// content) and, in the same message, the file looked for on this machine, so
// that the user knows where to put it or which file to mend.
#include <filesystem>
#include <string_view>

#include "platform/error.h"

namespace toolkit {

// The host file of the media file `windowsPath`, found ignoring case and
// readable by this user; otherwise throws the error that says why not
// (missingMediaFile(), or unusableMediaFile() with the file's problem).
// Opens nothing but a regular file, and that without blocking.
std::filesystem::path readableMediaFile(std::string_view windowsPath);

// `windowsPath` in Windows-1250. For a name that resolve() does not find: what
// lies in its place, or that nothing does and where to put the file.
platform::Error missingMediaFile(std::string_view windowsPath);
// For a file found at `hostFile` that cannot be used for the reason `cause` gives.
platform::Error unusableMediaFile(std::string_view windowsPath, const std::filesystem::path& hostFile,
                                  const platform::Error& cause);

}  // namespace toolkit
