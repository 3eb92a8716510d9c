#pragma once
// A file of this machine, looked at before it is read: what kind of entry a
// path is (a regular file, a folder, a FIFO, a device, a symbolic link that
// leads nowhere or round in a loop, nothing at all) and whether this user may
// read it; and opening it for reading, which never blocks on a FIFO and never
// reads a device, since nothing but a regular file is opened.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::files {

enum class EntryKind {
    regularFile,      // readable by this user
    missing,          // nothing by that name
    folder,
    fifo,
    characterDevice,
    blockDevice,
    socket,
    otherKind,        // a kind of entry this program knows no name for
    danglingLink,     // a symbolic link to a path where there is nothing
    linkLoop,         // symbolic links that lead round in a loop (or too deep)
    notPermitted,     // the file, or a folder on its way, may not be read by this user
    failed,           // the system refused for another reason (an I/O error, too many open files, ...)
};

struct FileCheck {
    EntryKind kind = EntryKind::missing;
    // What is wrong, as a sentence in Polish that can follow "Nie można
    // otworzyć pliku „…”: ", ending with a full stop: "to nie zwykły plik,
    // lecz kolejka FIFO.", "użytkownik „nobody” nie ma prawa go czytać
    // (prawa pliku: -rw------- (0600), właściciel: root)." Empty for a
    // readable regular file.
    std::string problem;

    bool readable() const { return kind == EntryKind::regularFile; }
};

// What `path` is, following symbolic links, and whether this process may read
// it. A regular file is opened to find out (without blocking, and closed at
// once); nothing else is opened.
FileCheck checkFile(const std::filesystem::path& path);

// A regular file open for reading; the descriptor is closed with the object.
class ReadOnlyFile {
public:
    // Opens `path`, refusing anything but a regular file this process may
    // read. Throws platform::Error whose reason() is the FileCheck problem
    // and whose message is "Nie można otworzyć pliku „path”: problem".
    explicit ReadOnlyFile(const std::filesystem::path& path);
    ~ReadOnlyFile();
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // The size the file had when it was opened.
    std::uintmax_t size() const { return size_; }
    int descriptor() const { return fd_; }

    // The whole file: size() bytes. Throws platform::Error (reason: "nie
    // można odczytać całego pliku.") when the system gives fewer.
    std::vector<unsigned char> readAll();

private:
    std::filesystem::path path_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
};

}  // namespace platform::files
