/*
 * Decides whether a path leads to a regular file that can be opened for reading, and builds the
 * Polish sentence saying why when it does not. checkFile() and the ReadOnlyFile constructor share
 * openChecked(), which runs lstat(), stat(), open() and fstat() in that order; system errors are
 * worded by failure(), entries of the wrong kind by notRegular(). checkFile() closes the
 * descriptor straight away, while ReadOnlyFile keeps it until it is destroyed or moved from.
 * readAll() relies on the size recorded at opening.
 */
#include "platform/files/host_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/error.h"

namespace platform::files {

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) { return "„" + text + "”"; }

// A user's name, or their number when the system knows no name for it.
std::string userName(uid_t uid) {
    // The strings of the entry point into this buffer, so the name must be copied into the
    // returned string before the function ends. An entry too big for the buffer makes the call
    // fail, and the number is shown instead.
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return std::to_string(uid);
}

// The mode as `ls -l` shows it, and in octal: "-rw------- (0600)".
std::string modeText(mode_t mode) {
    char type = '?';
    if (S_ISREG(mode)) type = '-';
    else if (S_ISDIR(mode)) type = 'd';
    else if (S_ISLNK(mode)) type = 'l';
    else if (S_ISFIFO(mode)) type = 'p';
    else if (S_ISCHR(mode)) type = 'c';
    else if (S_ISBLK(mode)) type = 'b';
    else if (S_ISSOCK(mode)) type = 's';
    std::string text(1, type);
    // A special bit shares the column of the execute bit, and letter case tells whether execute is
    // set too: mode 04755 gives "rws" for the owner, 04644 gives "rwS".
    const auto bits = [&](mode_t r, mode_t w, mode_t x, mode_t special, char set, char setOnly) {
        text += (mode & r) ? 'r' : '-';
        text += (mode & w) ? 'w' : '-';
        if (mode & special) text += (mode & x) ? set : setOnly;
        else text += (mode & x) ? 'x' : '-';
    };
    bits(S_IRUSR, S_IWUSR, S_IXUSR, S_ISUID, 's', 'S');
    bits(S_IRGRP, S_IWGRP, S_IXGRP, S_ISGID, 's', 'S');
    bits(S_IROTH, S_IWOTH, S_IXOTH, S_ISVTX, 't', 'T');
    char octal[16];
    // The mask drops the file type bits and keeps the special ones, so at most four octal digits
    // are printed and the buffer suffices.
    std::snprintf(octal, sizeof octal, " (%04o)", static_cast<unsigned>(mode & 07777));
    return text + octal;
}

// `what` follows the word "prawa" and must be a Polish noun in the genitive, such as "pliku" or
// "folderu".
std::string permissionsOf(const struct stat& s, const char* what) {
    return std::string("(prawa ") + what + ": " + modeText(s.st_mode) + ", właściciel: " + userName(s.st_uid) + ")";
}

// The names of the kinds of entries that are no regular file.
struct KindName {
    EntryKind kind;
    const char* name;
};
// The otherKind entry must stay last, because nameOf() falls back to the last one for a kind not
// listed.
constexpr KindName kKindNames[] = {
    {EntryKind::folder, "folder"},
    {EntryKind::fifo, "kolejka FIFO"},
    {EntryKind::characterDevice, "urządzenie znakowe"},
    {EntryKind::blockDevice, "urządzenie blokowe"},
    {EntryKind::socket, "gniazdo"},
    {EntryKind::otherKind, "nietypowy wpis systemu plików"},
};

const KindName& nameOf(EntryKind kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return k;
    return kKindNames[std::size(kKindNames) - 1];
}

// Expects a mode from stat() or fstat(), which follow links, so there is no case for a link. A
// zeroed mode matches no test and gives otherKind, which openChecked() relies on when fstat()
// fails.
EntryKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::regularFile;
    if (S_ISDIR(mode)) return EntryKind::folder;
    if (S_ISFIFO(mode)) return EntryKind::fifo;
    if (S_ISCHR(mode)) return EntryKind::characterDevice;
    if (S_ISBLK(mode)) return EntryKind::blockDevice;
    if (S_ISSOCK(mode)) return EntryKind::socket;
    return EntryKind::otherKind;
}

// Where a symbolic link points, as it is written.
std::string linkTarget(const fs::path& path) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(path, ec);
    // The error code overload does not throw when the link cannot be read; "?" then stands in the
    // sentence, so the original failure is still reported.
    return ec ? std::string("?") : target.string();
}

// The first folder on the way to `path` that this user may not pass through.
FileCheck folderInTheWay(const fs::path& path) {
    const fs::path absolute = path.is_absolute() ? path : fs::absolute(path);
    fs::path folder;
    for (auto part = absolute.begin(); part != absolute.end(); ++part) {
        // The last component is the entry itself, not a folder on the way. For "/a/b/c.wav" the
        // folders tested are "/", "/a" and "/a/b".
        if (std::next(part) == absolute.end()) break;
        folder /= *part;
        struct stat s{};
        // AT_EACCESS tests the effective user, as open() does and as the message names; without it
        // the real user would be tested. Execute permission on a folder is the right to pass
        // through it.
        if (::stat(folder.c_str(), &s) == 0 && S_ISDIR(s.st_mode)
            && ::faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) != 0)
            return {EntryKind::notPermitted, "użytkownik " + quoted(userName(::geteuid())) + " nie ma dostępu do folderu "
                                                 + quoted(folder.string()) + " " + permissionsOf(s, "folderu") + "."};
    }
    // No folder on the way was found to be barred, so the sentence names the user alone.
    return {EntryKind::notPermitted, "użytkownik " + quoted(userName(::geteuid())) + " nie ma dostępu do tego pliku."};
}

// A failure of stat() or open() with `error`. `own` is the path's own entry
// (the link itself, for a link) when lstat() could read it; `followed` the
// entry it leads to when stat() could.
FileCheck failure(const fs::path& path, int error, const struct stat* own, const struct stat* followed) {
    switch (error) {
    case ENOENT:
        // lstat() found the entry but following it did not, so the link exists and its target is
        // what is missing.
        if (own && S_ISLNK(own->st_mode))
            return {EntryKind::danglingLink, "to dowiązanie symboliczne do " + quoted(linkTarget(path)) + ", którego nie ma."};
        return {EntryKind::missing, "nie ma takiego pliku."};
    case ENOTDIR: return {EntryKind::missing, "nie ma takiego pliku: część ścieżki nie jest folderem."};
    case ELOOP:
        return {EntryKind::linkLoop, "to dowiązanie symboliczne do " + quoted(linkTarget(path))
                                         + ", a dowiązania prowadzą od niego w kółko, do żadnego pliku."};
    case EACCES:
    case EPERM:
        // The file could be looked at but not opened: its own permissions.
        if (followed)
            return {EntryKind::notPermitted, "użytkownik " + quoted(userName(::geteuid())) + " nie ma prawa go czytać "
                                                 + permissionsOf(*followed, "pliku") + "."};
        // stat() itself was refused, which points to a folder on the way rather than to the file's
        // own permissions.
        return folderInTheWay(path);
    case ENAMETOOLONG: return {EntryKind::failed, "ścieżka do niego jest za długa."};
    case EMFILE:
    case ENFILE: return {EntryKind::failed, "program ma otwartych zbyt wiele plików."};
    case EIO: return {EntryKind::failed, "błąd odczytu z nośnika."};
    default: return {EntryKind::failed, "system nie pozwala go otworzyć (błąd nr " + std::to_string(error) + ")."};
    }
}

// A non-regular entry: its kind, and by which link it is reached.
FileCheck notRegular(const fs::path& path, EntryKind kind, const struct stat& own) {
    // `own` decides only whether a link is mentioned; `kind` describes what the link leads to.
    const KindName& name = nameOf(kind);
    if (S_ISLNK(own.st_mode))
        return {kind, "to dowiązanie symboliczne do " + quoted(linkTarget(path)) + ", a to nie zwykły plik, lecz "
                          + name.name + "."};
    if (kind == EntryKind::folder) return {kind, "to nie plik, lecz folder."};
    return {kind, std::string("to nie zwykły plik, lecz ") + name.name + "."};
}

// Either fd is -1 and `check` holds the reason, or fd is open and `status` describes that very
// file. There is no destructor, so whoever receives an open fd must close it or hand it on.
struct Opened {
    int fd = -1;
    struct stat status{};
    FileCheck check;
};

// Looks at the entry first and opens only a regular file, without blocking
// (should it have become a FIFO meanwhile) and without becoming its
// controlling terminal; what was opened is looked at once more.
Opened openChecked(const fs::path& path) {
    Opened out;
    struct stat own{};
    const bool haveOwn = ::lstat(path.c_str(), &own) == 0;
    // Saved now because the stat() call below may overwrite errno.
    const int ownError = errno;
    struct stat followed{};
    if (::stat(path.c_str(), &followed) != 0) {
        out.check = failure(path, haveOwn ? errno : ownError, haveOwn ? &own : nullptr, nullptr);
        return out;
    }
    if (const EntryKind kind = kindOf(followed.st_mode); kind != EntryKind::regularFile) {
        out.check = notRegular(path, kind, haveOwn ? own : followed);
        return out;
    }
    out.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (out.fd < 0) {
        out.check = failure(path, errno, haveOwn ? &own : nullptr, &followed);
        return out;
    }
    // The path may have been replaced between stat() and open(), so the descriptor itself is
    // examined, and its status is the one the size is taken from.
    if (::fstat(out.fd, &out.status) != 0 || !S_ISREG(out.status.st_mode)) {
        const EntryKind kind = kindOf(out.status.st_mode);
        ::close(out.fd);
        out.fd = -1;
        // A refusal must not carry regularFile, or readable() would return true for it. `followed`
        // is known to be a regular file, so the sentence mentions no link.
        out.check = notRegular(path, kind == EntryKind::regularFile ? EntryKind::otherKind : kind, followed);
        return out;
    }
    // Reads of a regular file do not block; the flag goes for tidiness.
    const int flags = ::fcntl(out.fd, F_GETFL);
    if (flags >= 0) ::fcntl(out.fd, F_SETFL, flags & ~O_NONBLOCK);
    // Must be set explicitly, since a fresh FileCheck says `missing`.
    out.check.kind = EntryKind::regularFile;
    return out;
}

// `problem` already ends with a full stop and is passed twice: inside the whole message and alone
// as the reason.
[[noreturn]] void refuse(const fs::path& path, const std::string& problem) {
    throw Error("Nie można otworzyć pliku " + quoted(path.string()) + ": " + problem, problem);
}

}  // namespace

FileCheck checkFile(const std::filesystem::path& path) {
    Opened opened = openChecked(path);
    if (opened.fd >= 0) ::close(opened.fd);
    return opened.check;
}

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path) : path_(path) {
    Opened opened = openChecked(path);
    // A throw here skips the destructor, which leaks nothing because no descriptor is open in this
    // case.
    if (opened.fd < 0) refuse(path, opened.check.problem);
    fd_ = opened.fd;
    size_ = static_cast<std::uintmax_t>(opened.status.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so the descriptor is closed by one object only.
ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    // Without this test, moving an object onto itself would close its own descriptor.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
    }
    return *this;
}

// Reads at explicit offsets, so the descriptor's own position neither matters nor moves. Short
// reads are continued from where they stopped; an empty file gives an empty vector, and bytes
// appended after opening are not read.
std::vector<unsigned char> ReadOnlyFile::readAll() {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size_));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended before the recorded size. It sets no errno, so errno is
        // consulted only after a negative result.
        if (got <= 0) refuse(path_, got < 0 && errno == EIO ? "błąd odczytu z nośnika." : "nie można odczytać całego pliku.");
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace platform::files
