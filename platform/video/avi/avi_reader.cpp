/*
 * Walks a RIFF file front to back, first through its headers and then chunk by chunk through the
 * stream data. open() comes first: it fills streams_ and leaves position_ at the first chunk of
 * the 'movi' list, with that list's end on listEnds_. next() then moves position_ on, entering and
 * leaving nested lists, and goes over to the following RIFF once the stack is empty. A returned
 * Chunk carries an offset and a size, not the bytes; read() fetches those without disturbing the
 * walk.
 */
#include "platform/video/avi/avi_reader.h"

#include <algorithm>
#include <cstring>

namespace platform::video::avi {

namespace {

// The part of the file kept in memory for the chunk headers and small chunks.
constexpr std::size_t kWindowBytes = 64 * 1024;
constexpr std::size_t kStreamHeaderBytes = 56;
// The stream header's fields up to dwSampleSize: shorter ones are damaged.
constexpr std::size_t kShortestStreamHeader = 48;
constexpr std::size_t kMainHeaderBytes = 56;

// Little-endian, put together byte by byte, so the data needs no alignment. The caller makes sure
// that four bytes are there from `at` on.
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Chunk identifiers are four printable characters; anything else is no
// chunk (a tail of zeros, damaged data), and reading ends there.
bool isFourCC(std::uint32_t id) {
    for (int i = 0; i < 4; ++i) {
        const auto c = static_cast<unsigned char>(id >> (8 * i));
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

// Offsets are 64-bit, so adding a 32-bit size to a file position does not wrap. `declared` is the
// chunk's own claim and may lie past its list or the file, so the callers cut it to the enclosing
// end. With 5 bytes of data at 20, `declared` is 25 and next() is 26.
struct ChunkHeader {
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    std::uint64_t data = 0;      // where the data starts
    std::uint64_t declared = 0;  // where the data ends by the declared size
    // Where the next chunk starts: odd sizes are padded to an even offset.
    std::uint64_t next() const { return declared + (size & 1u); }
};

// `stream` is set once the first two characters are digits, even if the kind then turns out to be
// other; without digits it keeps the caller's value. '12dc' gives stream 12 and picture, 'idx1'
// gives other.
ChunkKind kindOf(std::uint32_t id, int& stream) {
    const auto c0 = static_cast<char>(id & 0xFF), c1 = static_cast<char>((id >> 8) & 0xFF);
    if (c0 < '0' || c0 > '9' || c1 < '0' || c1 > '9') return ChunkKind::other;
    stream = (c0 - '0') * 10 + (c1 - '0');
    const auto c2 = static_cast<char>((id >> 16) & 0xFF), c3 = static_cast<char>((id >> 24) & 0xFF);
    if (c2 == 'd' && (c3 == 'b' || c3 == 'c')) return ChunkKind::picture;
    if (c2 == 'p' && c3 == 'c') return ChunkKind::palette;
    if (c2 == 'w' && c3 == 'b') return ChunkKind::sound;
    return ChunkKind::other;
}

}  // namespace

// Serves the request from the window or refills the window from `offset` on. With bytes 0 to 65536
// in memory, an 8-byte header at 65530 finds 6 bytes left, so the window is loaded again starting
// at 65530.
bool AviReader::readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    if (into.empty()) return offset <= file_.size();  // an empty chunk: nothing to copy (nor from where)
    const std::uint64_t windowEnd = windowStart_ + window_.size();
    // The size is compared with the room left instead of being added to the offset, so the sum
    // cannot wrap.
    if (offset >= windowStart_ && offset <= windowEnd && into.size() <= windowEnd - offset) {
        std::memcpy(into.data(), window_.data() + (offset - windowStart_), into.size());
        return true;
    }
    // Large requests go straight to the file and leave the window as it is, so the headers in it
    // stay at hand.
    if (into.size() > kWindowBytes / 2) return file_.read(offset, into);
    if (offset >= file_.size()) return false;
    const auto available = static_cast<std::size_t>(std::min<std::uint64_t>(kWindowBytes, file_.size() - offset));
    if (available < into.size()) return false;
    window_.resize(available);
    if (!file_.read(offset, window_)) {
        // A failed read may have overwritten some of the old bytes. An empty window matches no
        // request, so the next one loads it afresh.
        window_.clear();
        return false;
    }
    windowStart_ = offset;
    std::memcpy(into.data(), window_.data(), into.size());
    return true;
}

std::optional<AviReader> AviReader::open(FileReader file) {
    AviReader reader(std::move(file));
    if (!reader.parseHeaders()) return std::nullopt;
    return reader;
}

// Succeeds at the first 'movi' list, which has to follow a header list that gave at least one
// stream; the chunk counters are sized by those streams. Other chunks on the way are stepped over.
bool AviReader::parseHeaders() {
    std::uint8_t head[12];
    if (!readAt(0, head) || u32(head, 0) != tag("RIFF") || u32(head, 8) != tag("AVI ")) return false;
    riffEnd_ = std::min<std::uint64_t>(8 + static_cast<std::uint64_t>(u32(head, 4)), file_.size());
    bool headers = false;
    std::uint64_t at = 12;
    while (at + 8 <= riffEnd_) {
        std::uint8_t b[12];
        if (!readAt(at, std::span(b, 8))) return false;
        ChunkHeader c{u32(b, 0), u32(b, 4), at + 8, at + 8 + u32(b, 4)};
        if (!isFourCC(c.id)) return false;
        const std::uint64_t end = std::min(c.declared, riffEnd_);
        if (c.id == tag("LIST") && c.data + 4 <= end) {
            if (!readAt(c.data, std::span(b + 8, 4))) return false;
            const std::uint32_t type = u32(b, 8);
            if (type == tag("hdrl")) {
                headers = parseHeaderList(c.data + 4, end);
            } else if (type == tag("movi")) {
                if (!headers || streams_.empty()) return false;
                listEnds_.assign(1, end);
                position_ = c.data + 4;
                pictureCount_.assign(streams_.size(), 0);
                soundCount_.assign(streams_.size(), 0);
                paletteCount_.assign(streams_.size(), 0);
                return true;
            }
        }
        // At least 8 bytes further on, even for an empty chunk, so the loop comes to an end.
        at = c.next();
    }
    return false;
}

// A main header that is too short is passed over and leaves main_ unchanged, while a damaged
// stream list fails the whole parse. A list without streams still returns true; parseHeaders()
// refuses it at 'movi'.
bool AviReader::parseHeaderList(std::uint64_t at, std::uint64_t to) {
    while (at + 8 <= to) {
        std::uint8_t b[12];
        if (!readAt(at, std::span(b, 8))) return false;
        ChunkHeader c{u32(b, 0), u32(b, 4), at + 8, at + 8 + u32(b, 4)};
        if (!isFourCC(c.id)) return false;
        const std::uint64_t end = std::min(c.declared, to);
        if (c.id == tag("avih") && end - c.data >= kMainHeaderBytes) {
            std::uint8_t h[kMainHeaderBytes];
            if (!readAt(c.data, h)) return false;
            main_ = {u32(h, 0), u32(h, 16), u32(h, 32), u32(h, 36)};
        } else if (c.id == tag("LIST") && c.data + 4 <= end) {
            if (!readAt(c.data, std::span(b + 8, 4))) return false;
            if (u32(b, 8) == tag("strl") && !parseStreamList(c.data + 4, end)) return false;
        }
        at = c.next();
    }
    return true;
}

bool AviReader::parseStreamList(std::uint64_t at, std::uint64_t to) {
    std::optional<StreamHeader> header;
    std::vector<std::uint8_t> format;
    while (at + 8 <= to) {
        std::uint8_t b[8];
        if (!readAt(at, b)) return false;
        ChunkHeader c{u32(b, 0), u32(b, 4), at + 8, at + 8 + u32(b, 4)};
        if (!isFourCC(c.id)) return false;
        const std::uint64_t end = std::min(c.declared, to);
        const std::uint64_t size = end - c.data;
        if (c.id == tag("strh") && !header && size >= kShortestStreamHeader) {
            std::uint8_t h[kStreamHeaderBytes] = {};
            if (!readAt(c.data, std::span(h, std::min<std::size_t>(size, kStreamHeaderBytes)))) return false;
            // The bytes at 12 and 40 have no field in StreamHeader. The last value read ends at
            // byte 48, which is why that is the shortest header accepted.
            header = StreamHeader{u32(h, 0),  u32(h, 4),  u32(h, 8),  u32(h, 16), u32(h, 20),
                                  u32(h, 24), u32(h, 28), u32(h, 32), u32(h, 36), u32(h, 44)};
        } else if (c.id == tag("strf") && format.empty()) {
            if (size > kMaxFormatBytes) return false;
            format.resize(static_cast<std::size_t>(size));
            if (!readAt(c.data, format)) return false;
        }
        at = c.next();
    }
    // A stream list without a header is damaged; the streams after it keep
    // their numbers only if it counts, so the file is refused.
    if (!header) return false;
    if (streams_.size() < kMaxStreams) streams_.push_back({*header, std::move(format)});
    return true;
}

// riffEnd_ moves to the new RIFF as soon as its head is recognised, even if no 'movi' list
// follows. The chunk counters are not reset, so picture numbers run on from one RIFF to the next.
bool AviReader::enterExtension(std::uint64_t riff) {
    std::uint8_t head[12];
    if (!readAt(riff, head) || u32(head, 0) != tag("RIFF") || u32(head, 8) != tag("AVIX")) return false;
    riffEnd_ = std::min<std::uint64_t>(riff + 8 + static_cast<std::uint64_t>(u32(head, 4)), file_.size());
    std::uint64_t at = riff + 12;
    while (at + 12 <= riffEnd_) {
        std::uint8_t b[12];
        if (!readAt(at, b)) return false;
        ChunkHeader c{u32(b, 0), u32(b, 4), at + 8, at + 8 + u32(b, 4)};
        if (!isFourCC(c.id)) return false;
        if (c.id == tag("LIST") && u32(b, 8) == tag("movi")) {
            listEnds_.assign(1, std::min(c.declared, riffEnd_));
            position_ = c.data + 4;
            return true;
        }
        at = c.next();
    }
    return false;
}

std::optional<Chunk> AviReader::next() {
    while (!ended_) {
        while (!listEnds_.empty() && position_ + 8 > listEnds_.back()) {
            // The larger of the two keeps a padding byte that lies outside the list: if the last
            // chunk and the list both end at 1001, position_ is already 1002 and must not go back.
            position_ = std::max(position_, listEnds_.back());
            listEnds_.pop_back();
        }
        if (listEnds_.empty()) {
            // This RIFF's stream data is over; an extension may follow it.
            if (!enterExtension(riffEnd_ + (riffEnd_ & 1u))) ended_ = true;
            continue;
        }
        std::uint8_t b[12];
        if (!readAt(position_, std::span(b, 8))) {
            ended_ = true;
            break;
        }
        const ChunkHeader c{u32(b, 0), u32(b, 4), position_ + 8, position_ + 8 + u32(b, 4)};
        if (!isFourCC(c.id)) {
            ended_ = true;
            break;
        }
        const std::uint64_t listEnd = listEnds_.back();
        const bool cut = c.declared > listEnd;
        const std::uint64_t end = cut ? listEnd : c.declared;
        // Set before the chunk is looked at, so each `continue` below already stands at the next
        // one. A cut chunk leads to the end of its list.
        position_ = cut ? listEnd : c.next();
        if (c.id == tag("LIST")) {
            if (c.data + 4 <= end && readAt(c.data, std::span(b + 8, 4)) && u32(b, 8) == tag("rec ")) {
                // Steps into the group instead of over it; its end goes on the stack, and the
                // enclosing list resumes when it is popped.
                position_ = c.data + 4;
                listEnds_.push_back(end);
            }
            continue;
        }
        int stream = -1;
        const ChunkKind kind = kindOf(c.id, stream);
        if (cut) ended_ = true;  // what follows a chunk cut short is no chunk
        if (kind == ChunkKind::other || stream < 0 || static_cast<std::size_t>(stream) >= streams_.size()) continue;
        const auto s = static_cast<std::size_t>(stream);
        std::int64_t& count = kind == ChunkKind::picture ? pictureCount_[s]
                              : kind == ChunkKind::sound ? soundCount_[s]
                                                         : paletteCount_[s];
        // The number is taken before the count goes up, separately for each stream and kind: 00dc,
        // 01wb, 00dc get 0, 0 and 1. An empty chunk takes a number too, so later pictures keep
        // their times.
        return Chunk{stream, kind, c.id, c.data, static_cast<std::uint32_t>(end - c.data), count++};
    }
    return std::nullopt;
}

bool AviReader::read(const Chunk& chunk, std::vector<std::uint8_t>& into) {
    into.resize(chunk.size);
    return readAt(chunk.offset, into);
}

}  // namespace platform::video::avi
