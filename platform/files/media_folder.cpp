#include "platform/files/media_folder.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace platform::files {

namespace {

namespace fs = std::filesystem;

struct Mount {
    std::string folder;  // in the form `folderKey` gives
    fs::path hostDir;
};

struct MountTable {
    std::mutex mutex;
    std::vector<Mount> mounts;
};

MountTable& table() {
    static MountTable t;
    return t;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Windows file names ignore letter case; the program's names are ASCII, and
// other bytes (UTF-8 sequences) are compared as they are.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// A folder as compared: letters in lower case, '\' and '/' alike, runs of
// separators as one, no separator at the end.
std::string folderKey(std::string_view folder) {
    std::string key;
    key.reserve(folder.size());
    for (char c : folder) {
        if (isSeparator(c)) {
            if (key.empty() || key.back() != '\\') key.push_back('\\');
        } else {
            key.push_back(lowerAscii(c));
        }
    }
    while (!key.empty() && key.back() == '\\') key.pop_back();
    return key;
}

// The entry of `dir` named `name` ignoring case, a regular file unless
// `anyKind`; an entry spelt exactly so wins over one that differs in case only.
std::optional<fs::path> findIgnoringCase(const fs::path& dir, std::string_view name, bool anyKind = false) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> matches;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::string entryName = it->path().filename().string();
        if (!equalIgnoringCase(entryName, name)) continue;
        std::error_code statusError;
        if (!anyKind && !it->is_regular_file(statusError)) continue;
        if (entryName == name) return dir / entryName;
        matches.push_back(std::move(entryName));
    }
    if (ec) return std::nullopt;
    if (matches.empty()) return std::nullopt;
    // The same answer whatever order the directory lists its entries in.
    return dir / *std::min_element(matches.begin(), matches.end());
}

// A Windows path split into the host directory of its mounted folder and its file name.
struct Place {
    fs::path hostDir;
    std::string_view fileName;
};

std::optional<Place> placeOf(std::string_view windowsPath) {
    if (windowsPath.find('\0') != std::string_view::npos) return std::nullopt;
    const auto lastSeparator = std::find_if(windowsPath.rbegin(), windowsPath.rend(), isSeparator);
    if (lastSeparator == windowsPath.rend()) return std::nullopt;
    const auto split = static_cast<std::size_t>(windowsPath.rend() - lastSeparator);  // index after the separator
    const std::string_view fileName = windowsPath.substr(split);
    if (fileName.empty() || fileName == "." || fileName == "..") return std::nullopt;

    // The folder part must be a mounted folder exactly: ".." or a further
    // folder in it make it another folder, which is mounted nowhere.
    const std::string folder = folderKey(windowsPath.substr(0, split));
    MountTable& t = table();
    const std::lock_guard lock(t.mutex);
    const auto m = std::find_if(t.mounts.begin(), t.mounts.end(), [&](const Mount& x) { return x.folder == folder; });
    if (m == t.mounts.end()) return std::nullopt;
    return Place{m->hostDir, fileName};
}

}  // namespace

void mount(std::string_view windowsFolder, const std::filesystem::path& hostDir) {
    MountTable& t = table();
    const std::lock_guard lock(t.mutex);
    std::string key = folderKey(windowsFolder);
    const auto same = std::find_if(t.mounts.begin(), t.mounts.end(), [&](const Mount& m) { return m.folder == key; });
    if (same != t.mounts.end()) same->hostDir = hostDir;
    else t.mounts.push_back({std::move(key), hostDir});
}

std::optional<std::filesystem::path> resolve(std::string_view windowsPath) {
    const std::optional<Place> place = placeOf(windowsPath);
    if (!place) return std::nullopt;
    return findIgnoringCase(place->hostDir, place->fileName);
}

std::optional<std::filesystem::path> findEntry(std::string_view windowsPath) {
    const std::optional<Place> place = placeOf(windowsPath);
    if (!place) return std::nullopt;
    return findIgnoringCase(place->hostDir, place->fileName, true);
}

std::optional<std::filesystem::path> hostPathFor(std::string_view windowsPath) {
    const std::optional<Place> place = placeOf(windowsPath);
    if (!place) return std::nullopt;
    return place->hostDir / std::string(place->fileName);
}

}  // namespace platform::files
