/*
 * Opens a media file, turning a failed open into the player's own message, and reads exact byte
 * ranges from it without keeping a file position.
 */
#include "platform/video/avi/file_reader.h"

#include <unistd.h>

#include <cerrno>

#include "platform/video/media_errors.h"

namespace platform::video::avi {

files::ReadOnlyFile FileReader::open(const std::filesystem::path& path) {
    try {
        return files::ReadOnlyFile(path);
    } catch (const Error&) {
        // The player's own messages: nothing there, or nothing it can read.
        const files::EntryKind kind = files::checkFile(path).kind;
        // The kind is looked up after the failure, just to choose the message; a link to nothing
        // counts as missing.
        if (kind == files::EntryKind::missing || kind == files::EntryKind::danglingLink)
            throw media_errors::missing(path);
        throw media_errors::unreadable(path);
    }
}

FileReader::FileReader(const std::filesystem::path& path) : path_(path), file_(open(path)) {}

// pread may return fewer bytes than asked or be interrupted by a signal, hence the loop. A return
// of 0 means the file ended early.
bool FileReader::read(std::uint64_t offset, std::span<std::uint8_t> into) const {
    const std::uint64_t size = file_.size();
    if (offset > size || into.size() > size - offset) return false;
    bytesRead_ += into.size();
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t n =
            ::pread(file_.descriptor(), into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace platform::video::avi
