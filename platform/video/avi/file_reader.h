#pragma once
// A media file opened for reading at offsets, never mapped whole. Opening
// refuses what is no regular file (a directory, a FIFO, a device) without
// blocking on it (platform::files::ReadOnlyFile), and every read is checked
// against the file's size.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/files/host_file.h"

namespace platform::video::avi {

class FileReader {
public:
    // Throws platform::Error (Polish, naming the file) when the file is
    // missing, unreadable or not a regular file.
    explicit FileReader(const std::filesystem::path& path);

    std::uint64_t size() const { return file_.size(); }
    const std::filesystem::path& path() const { return path_; }
    // Fills `into` with the bytes from `offset` on; false when the file ends
    // (or a read fails) before `into` is full.
    bool read(std::uint64_t offset, std::span<std::uint8_t> into) const;
    // How many bytes the reads have asked for so far.
    std::uint64_t bytesRead() const { return bytesRead_; }

private:
    static files::ReadOnlyFile open(const std::filesystem::path& path);

    std::filesystem::path path_;
    files::ReadOnlyFile file_;
    mutable std::uint64_t bytesRead_ = 0;
};

}  // namespace platform::video::avi
