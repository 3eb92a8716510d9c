#pragma once
// The program's fixed media folder. The program names its files with the
// Windows paths it was written with ("C:\Some Folder\klik.wav"); the folder
// part of such a path is mounted onto one host directory, and the file name is
// matched there ignoring letter case, as Windows file names are.
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::files {

// Mounts the Windows folder `windowsFolder` (drive letter and folder, with or
// without the trailing backslash; compared ignoring case) onto `hostDir`.
// A later mount of the same folder replaces the earlier one.
void mount(std::string_view windowsFolder, const std::filesystem::path& hostDir);

// The host file that the Windows path names: the mounted folder's directory
// joined with the file part, matched ignoring case. Empty when the path lies in
// no mounted folder, names no existing regular file, or would step outside the
// mounted directory (".." components, further separators).
std::optional<std::filesystem::path> resolve(std::string_view windowsPath);

// The entry of the mounted folder that the Windows path names, matched
// ignoring case as resolve() matches, whatever its kind: a folder, a FIFO, a
// device, a symbolic link leading nowhere. Empty when there is none (or the
// path lies in no mounted folder). For telling the user what lies in the
// place of a file that resolve() does not find.
std::optional<std::filesystem::path> findEntry(std::string_view windowsPath);

// Where the file that the Windows path names would lie on this machine: the
// mounted folder's directory joined with the file part as the path spells it,
// whether or not there is such a file. Empty when the path lies in no mounted
// folder (or would step outside it). For telling the user where to put a file.
std::optional<std::filesystem::path> hostPathFor(std::string_view windowsPath);

}  // namespace platform::files
