#pragma once
// The user's message for a file of the media folder that cannot be used. It
// names the file as the program does (its Windows path) and, in the same
// message, the file looked for on this machine, so that the user knows where
// to put it or which file to mend.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/error.h"

namespace toolkit {

// `windowsPath` in Windows-1250; `reason` a sentence in UTF-8 ("plik jest uszkodzony.").
platform::Error missingMediaFile(std::string_view windowsPath);
platform::Error unusableMediaFile(std::string_view windowsPath, const std::filesystem::path& hostFile,
                                  const platform::Error& cause);

}  // namespace toolkit
