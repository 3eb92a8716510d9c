#pragma once
// A reader of AVI (RIFF) files: the headers of the file and of its streams,
// then the chunks of the 'movi' lists in file order, the OpenDML extension
// ('RIFF AVIX' after the first RIFF) and 'LIST rec ' groups included.
//
// Every size is checked against the data there is and against the RIFF size
// the file declares: reading ends at the declared end of the last RIFF,
// whatever follows it, and at the first chunk whose identifier is no
// FourCC (a tail of zeros, damaged data). A chunk that claims more bytes than
// its list or the file holds yields the bytes there are, and reading ends
// after it. The index ('idx1') is not needed: the chunks are read in order.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/video/avi/file_reader.h"

namespace platform::video::avi {

// The stream header ('strh'), as stored.
struct StreamHeader {
    std::uint32_t type = 0;     // 'vids', 'auds', ...
    std::uint32_t handler = 0;  // fccHandler
    std::uint32_t flags = 0;
    std::uint32_t initialFrames = 0;
    std::uint32_t scale = 0;  // a frame lasts scale / rate seconds
    std::uint32_t rate = 0;
    std::uint32_t start = 0;
    std::uint32_t length = 0;  // in frames (samples or blocks for sound)
    std::uint32_t suggestedBufferSize = 0;
    std::uint32_t sampleSize = 0;
};

struct Stream {
    StreamHeader header;
    std::vector<std::uint8_t> format;  // the 'strf' chunk's bytes
};

// The main header ('avih'), the fields the player reads.
struct MainHeader {
    std::uint32_t microSecondsPerFrame = 0;
    std::uint32_t totalFrames = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

enum class ChunkKind { picture, palette, sound, other };

struct Chunk {
    int stream = 0;                    // the stream the identifier names ('01wb': 1)
    ChunkKind kind = ChunkKind::other;  // '##db' or '##dc', '##pc', '##wb'
    std::uint32_t id = 0;
    std::uint64_t offset = 0;  // of the data, past the chunk header
    std::uint32_t size = 0;    // the bytes there are (the declared size, or less when cut short)
    // The chunk's number among the chunks of its stream and kind: picture n is
    // due at n * scale / rate seconds.
    std::int64_t frame = 0;
};

// A FourCC as the file stores it: the first character in the lowest byte.
constexpr std::uint32_t tag(const char (&code)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

// The most streams an AVI's chunk identifiers can name (two decimal digits).
constexpr std::size_t kMaxStreams = 100;
// The largest stream format ('strf') read; larger ones are damaged.
constexpr std::uint32_t kMaxFormatBytes = 1u << 16;

class AviReader {
public:
    // Reads the headers up to the first 'movi' list. Nothing when the file
    // is no AVI, or when its headers are damaged or missing.
    static std::optional<AviReader> open(FileReader file);

    const MainHeader& mainHeader() const { return main_; }
    const std::vector<Stream>& streams() const { return streams_; }
    const FileReader& file() const { return file_; }
    // Where the data ends: the declared end of the last RIFF read so far, or
    // the file's end when that comes first.
    std::uint64_t end() const { return riffEnd_; }

    // The next chunk of the stream data, in file order; nothing at the end.
    std::optional<Chunk> next();
    // The chunk's bytes; false when they cannot be read.
    bool read(const Chunk& chunk, std::vector<std::uint8_t>& into);

private:
    explicit AviReader(FileReader file) : file_(std::move(file)) {}
    // Reads through a window of the file kept in memory, so that the chunk
    // headers and small chunks cost no system call each.
    bool readAt(std::uint64_t offset, std::span<std::uint8_t> into);
    bool parseHeaders();
    bool parseHeaderList(std::uint64_t from, std::uint64_t to);
    bool parseStreamList(std::uint64_t from, std::uint64_t to);
    // Finds the 'movi' list of the RIFF starting at `riff` ('AVIX'); false when there is none.
    bool enterExtension(std::uint64_t riff);

    FileReader file_;
    MainHeader main_;
    std::vector<Stream> streams_;
    std::uint64_t riffEnd_ = 0;
    // The lists being read, innermost last: the end of each.
    std::vector<std::uint64_t> listEnds_;
    std::uint64_t position_ = 0;
    bool ended_ = false;
    std::vector<std::int64_t> pictureCount_;
    std::vector<std::int64_t> soundCount_;
    std::vector<std::int64_t> paletteCount_;

    std::vector<std::uint8_t> window_;
    std::uint64_t windowStart_ = 0;
};

}  // namespace platform::video::avi
