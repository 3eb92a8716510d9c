/*
 * Resolves a program name to a runnable file by listing the search path's folders in order and
 * comparing entry names, because a case-sensitive file system cannot be asked for a name in any
 * case. Folder order outweighs the quality of a match: a loose match in an earlier folder wins
 * over an exact one in a later folder. A folder that cannot be opened is passed over without an
 * exception.
 */
#include "platform/shell/program_lookup.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform::shell {

namespace {

namespace fs = std::filesystem;

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// An empty result means there is no ending to drop. The name ".exe" alone gives that too, so an
// empty stem is never compared.
std::string_view withoutExe(std::string_view name) {
    constexpr std::string_view exe = ".exe";
    if (name.size() > exe.size() && equalIgnoringCase(name.substr(name.size() - exe.size()), exe))
        return name.substr(0, name.size() - exe.size());
    return {};
}

// How well an entry's name matches the name asked for; lower is better, 0 none.
int rank(std::string_view entry, std::string_view name, std::string_view stem) {
    if (entry == name) return 1;
    if (equalIgnoringCase(entry, name)) return 2;
    if (!stem.empty() && equalIgnoringCase(entry, stem)) return 3;
    return 0;
}

}  // namespace

std::vector<fs::path> searchPath() {
    std::string path;
    if (const char* value = std::getenv("PATH")) {
        path = value;
    } else {
        const std::size_t n = ::confstr(_CS_PATH, nullptr, 0);
        path.resize(n);
        if (n > 0) ::confstr(_CS_PATH, path.data(), n);
        // confstr counts the terminating NUL in its size, so the text is cut there.
        path.resize(path.find('\0') == std::string::npos ? path.size() : path.find('\0'));
    }
    std::vector<fs::path> folders;
    std::size_t start = 0;
    // For example, `/usr/bin::bin:/bin` gives /usr/bin and /bin.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(':', start), path.size());
        fs::path folder(path.substr(start, end - start));
        if (folder.is_absolute()) folders.push_back(std::move(folder));
        start = end + 1;
    }
    return folders;
}

Lookup checkProgram(const fs::path& program) {
    std::error_code ec;
    if (!fs::is_regular_file(program, ec)) return {};
    if (::access(program.c_str(), X_OK) != 0) return {std::nullopt, true};
    return {program, false};
}

Lookup findProgram(std::string_view name, const std::vector<fs::path>& folders) {
    Lookup result;
    if (name.empty() || name == "." || name == "..") return result;
    const std::string_view stem = withoutExe(name);
    for (const fs::path& folder : folders) {
        // The best runnable match of this folder; ties go to the smallest name,
        // so that the answer does not hang on the listing order.
        std::optional<fs::path> best;
        int bestRank = 0;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            const int r = rank(entry, name, stem);
            if (r == 0) continue;
            // Skips a match no better than the one in hand before its file is checked. Only
            // runnable files set `best`, so an exact match that may not be run leaves room for a
            // looser one: for EXCEL.EXE, excel.exe has rank 2 and excel rank 3.
            if (bestRank != 0 && (r > bestRank || (r == bestRank && entry >= best->filename().string()))) continue;
            const Lookup candidate = checkProgram(it->path());
            result.foundNotRunnable = result.foundNotRunnable || candidate.foundNotRunnable;
            if (!candidate.program) continue;
            best = candidate.program;
            bestRank = r;
        }
        if (best) return {best, false};
    }
    return result;
}

}  // namespace platform::shell
