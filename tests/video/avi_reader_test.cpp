// The AVI reader on small files made here: the chunks come in file order
// with their stream, kind, size and number, whatever the layout (an index or
// none, 'rec ' lists, the OpenDML extension, odd sizes, streams in any
// order), and reading ends where the data does: at the declared RIFF end, at
// a tail of zeros, at a chunk cut short or one claiming more than there is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <string>
#include <vector>

#include "avi_builder.h"
#include "platform/error.h"
#include "platform/video/avi/avi_reader.h"

namespace {

namespace fs = std::filesystem;
namespace avi = platform::video::avi;
using avi::ChunkKind;
using namespace video_test;

// One chunk as the reader reported it, in plain values that compare and print. The number counts
// within a stream, so picture 0 and sound 0 both occur.
struct Seen {
    int stream;
    ChunkKind kind;
    std::uint32_t size;
    std::int64_t number;
    std::uint8_t firstByte;  // of the data read, to show the right bytes are read
    friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest prints a failed comparison through this. The byte is cast to int because a uint8_t
// would come out as a character.
std::ostream& operator<<(std::ostream& o, const Seen& s) {
    return o << "{stream " << s.stream << ", kind " << static_cast<int>(s.kind) << ", size " << s.size << ", number "
             << s.number << ", byte " << int(s.firstByte) << "}";
}

// A 4 by 2 picture of 24 bits has rows of 12 bytes, hence the 24 bytes that picture() writes. The
// 16 bytes of sound() are 8 mono samples of 16 bits.
const StreamSpec kVideo{"vids", 1, 10, 2, bitmapFormat(4, 2, 24)};
const StreamSpec kSound{"auds", 1, 8000, 8, pcmFormat(1, 8000, 16)};

Bytes picture(std::uint8_t value) { return chunk("00db", filled(24, value)); }
Bytes sound(std::uint8_t value, std::size_t size = 16) { return chunk("01wb", filled(size, value)); }
Bytes movi(const Bytes& content) { return list("movi", content); }
// The default order makes video stream 0 and sound stream 1, as the ids "00db" and "01wb" expect.
// Another order needs chunks with ids of its own.
Bytes aviFile(const Bytes& content, const std::vector<StreamSpec>& streams = {kVideo, kSound}) {
    return riff("AVI ", headerList(streams) + content);
}

class AviReaderTest : public testing::Test {
protected:
    fs::path write(const Bytes& bytes) {
        // One path serves every case in a process, so each file must be read before the next is
        // written. The process id keeps test processes running side by side apart.
        const fs::path path = fs::path(testing::TempDir()) / ("avi_reader_" + std::to_string(::getpid()) + ".avi");
        writeFile(path, bytes);
        return path;
    }
    // Every chunk the reader gives, or nothing when it refuses the file.
    std::optional<std::vector<Seen>> readAll(const fs::path& path) {
        std::optional<avi::AviReader> reader = avi::AviReader::open(avi::FileReader(path));
        if (!reader) return std::nullopt;
        std::vector<Seen> seen;
        std::vector<std::uint8_t> data;
        while (std::optional<avi::Chunk> c = reader->next()) {
            EXPECT_TRUE(reader->read(*c, data));
            // An empty chunk has no first byte to index, so 0 stands in for it.
            seen.push_back({c->stream, c->kind, c->size, c->frame, data.empty() ? std::uint8_t{0} : data[0]});
        }
        return seen;
    }
};

struct Layout {
    const char* name;
    Bytes file;
    std::vector<Seen> chunks;
};

TEST_F(AviReaderTest, ChunksComeInFileOrderWhateverTheLayout) {
    // Two index entries' worth of zeros that describe no real chunk: the result must equal that of
    // the file without an index.
    const Bytes idx1 = chunk("idx1", filled(32, 0));
    const std::vector<Seen> plain = {{0, ChunkKind::picture, 24, 0, 1}, {1, ChunkKind::sound, 16, 0, 2},
                                     {0, ChunkKind::picture, 24, 1, 3}, {1, ChunkKind::sound, 16, 1, 4}};
    const Bytes body = picture(1) + sound(2) + picture(3) + sound(4);
    // RIFF AVI declared to end after its movi; what follows is no part of it.
    const Bytes declaredShort = [&] {
        const Bytes inside = aviFile(movi(picture(1) + sound(2)));
        const Bytes extra = picture(9);
        Bytes file = inside + extra;
        // The movi list claims the extra chunk as well; the RIFF does not.
        const std::string_view movi = "movi";
        // The search finds the list's type tag, and 8 bytes before it the list's own "LIST" id
        // begins, with its size at moviAt + 4.
        const std::size_t moviAt =
            static_cast<std::size_t>(std::search(file.begin(), file.end(), movi.begin(), movi.end()) - file.begin()) - 8;
        // The list ends the inner file, so what remains after its 8-byte header is its true size,
        // 4 + 32 + 24 = 60. The extra picture's 32 bytes raise the claim to 92.
        const std::uint32_t moviSize = static_cast<std::uint32_t>(inside.size() - moviAt - 8 + extra.size());
        for (int i = 0; i < 4; ++i) file[moviAt + 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(moviSize >> (8 * i));
        return file;
    }();
    // The expected numbers carry rules of their own. A palette change does not advance the picture
    // count, but an empty picture does, so the picture after it is number 1. A chunk claiming too
    // much is reported with the 10 bytes present, not with its declared size.
    const std::vector<Layout> layouts = {
        {"an index", aviFile(movi(body) + idx1), plain},
        {"no index", aviFile(movi(body)), plain},
        {"rec lists", aviFile(movi(list("rec ", picture(1) + sound(2)) + list("rec ", picture(3) + sound(4)))), plain},
        {"an OpenDML extension",
         aviFile(movi(picture(1) + sound(2))) + riff("AVIX", movi(picture(3) + sound(4))), plain},
        {"odd sizes, padded",
         aviFile(movi(sound(2, 3) + picture(1) + sound(4, 5))),
         {{1, ChunkKind::sound, 3, 0, 2}, {0, ChunkKind::picture, 24, 0, 1}, {1, ChunkKind::sound, 5, 1, 4}}},
        {"the sound stream first",
         riff("AVI ", headerList({kSound, kVideo}) + movi(chunk("00wb", filled(4, 5)) + chunk("01dc", filled(24, 6)))),
         {{0, ChunkKind::sound, 4, 0, 5}, {1, ChunkKind::picture, 24, 0, 6}}},
        {"a palette change and an empty picture",
         aviFile(movi(chunk("00pc", filled(8, 7)) + chunk("00dc", {}) + picture(3))),
         {{0, ChunkKind::palette, 8, 0, 7}, {0, ChunkKind::picture, 0, 0, 0}, {0, ChunkKind::picture, 24, 1, 3}}},
        {"junk, index chunks and a stream that is not there, skipped",
         aviFile(movi(chunk("JUNK", filled(10, 0)) + chunk("ix00", filled(6, 0)) + chunk("02wb", filled(4, 8)) +
                  picture(1))),
         {{0, ChunkKind::picture, 24, 0, 1}}},
        {"a declared RIFF size shorter than the file", declaredShort,
         {{0, ChunkKind::picture, 24, 0, 1}, {1, ChunkKind::sound, 16, 0, 2}}},
        {"a chunk claiming more than the file holds",
         aviFile(movi(picture(1) + chunk("01wb", filled(10, 2), 0x7FFFFFF0))),
         {{0, ChunkKind::picture, 24, 0, 1}, {1, ChunkKind::sound, 10, 0, 2}}},
        {"a tail of zeros inside the declared size",
         [&] {
             Bytes inner = headerList({kVideo, kSound}) + list("movi", picture(1)) ;
             Bytes file;
             putTag(file, "RIFF");
             // Far beyond the file's real end, so the 4096 zeros lie inside the RIFF, while the
             // movi list keeps its true size and ends before them.
             put32(file, 0xFFFFFFF0u);
             putTag(file, "AVI ");
             return file + inner + filled(4096, 0);
         }(),
         {{0, ChunkKind::picture, 24, 0, 1}}},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        const std::optional<std::vector<Seen>> seen = readAll(write(l.file));
        // Stops the test when the file was refused, since the next line dereferences the result.
        ASSERT_TRUE(seen);
        EXPECT_EQ(*seen, l.chunks);
    }
}

TEST_F(AviReaderTest, AFileCutShortGivesTheBytesThereAreThenEnds) {
    const Bytes whole = aviFile(movi(picture(1) + sound(2) + picture(3)));
    // Cut 10 bytes into the second chunk's data.
    const std::size_t secondData = whole.size() - 32 - 24 + 8;
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(secondData + 10));
    const std::optional<std::vector<Seen>> seen = readAll(write(cut));
    ASSERT_TRUE(seen);
    // The sound's header still says 16, but the size reported is the 10 bytes left; the picture
    // after it is gone.
    EXPECT_EQ(*seen, (std::vector<Seen>{{0, ChunkKind::picture, 24, 0, 1}, {1, ChunkKind::sound, 10, 0, 2}}));
}

// Runs twice on a sparse file, with the zeros outside the declared RIFF and then inside it. The
// chunk count shows that zeros are not taken for chunks, and the byte count that the reader stops
// early instead of scanning them.
TEST_F(AviReaderTest, AGibibyteOfZerosAfterTheDataIsNeverRead) {
    for (const bool declaredOverTheTail : {false, true}) {
        SCOPED_TRACE(declaredOverTheTail ? "declared over the tail" : "after the declared end");
        Bytes file = aviFile(movi(picture(1) + sound(2)));
        if (declaredOverTheTail) {
            // A copy never finished: the RIFF and its movi list claim nearly 4 GiB.
            const std::string_view movi = "movi";
            const auto moviAt = static_cast<std::size_t>(
                std::search(file.begin(), file.end(), movi.begin(), movi.end()) - file.begin() - 8);
            // All four bytes of each size are set alike, giving 0xF0F0F0F0 for the RIFF and
            // 0xE0E0E0E0 for the list, both well over the file's 1 GiB.
            for (int i = 0; i < 4; ++i) {
                file[4 + static_cast<std::size_t>(i)] = 0xF0;
                file[moviAt + 4 + static_cast<std::size_t>(i)] = 0xE0;
            }
        }
        const fs::path path = write(file);
        // Growing the file comes after the write, which would cut it back to the few bytes in
        // memory. The added part reads as zeros.
        fs::resize_file(path, std::uintmax_t{1} << 30);  // sparse: no disk space
        std::optional<avi::AviReader> reader = avi::AviReader::open(avi::FileReader(path));
        ASSERT_TRUE(reader);
        int chunks = 0;
        while (reader->next()) ++chunks;
        EXPECT_EQ(chunks, 2);
        // The headers, the chunks and one window of what follows them.
        EXPECT_LT(reader->file().bytesRead(), 256u * 1024) << "the tail was read";
        fs::remove(path);
    }
}

TEST_F(AviReaderTest, DamagedOrForeignHeadersAreRefused) {
    const Bytes noHeader = filled(8, 0);
    // Each case must be refused on opening. They cover a wrong form, a wrong outer id, a missing
    // movi list, one placed before the headers, a strl with only its strf, and zeros where the
    // header list should begin.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"a wave", riff("WAVE", chunk("fmt ", pcmFormat(1, 8000, 16)))},
        {"no RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'A', 'V', 'I', ' '}},
        {"no movi list", riff("AVI ", headerList({kVideo}))},
        {"the stream data before the headers", riff("AVI ", movi(picture(1)) + headerList({kVideo}))},
        {"a stream list without its header", riff("AVI ", list("hdrl", list("strl", chunk("strf", noHeader))) + movi(picture(1)))},
        {"a tail of zeros in the headers", riff("AVI ", filled(64, 0) + headerList({kVideo}) + movi(picture(1)))},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Only a refusal passes: a file that opened but gave no chunks would return an empty
        // vector, which still counts as a value.
        EXPECT_FALSE(readAll(write(bytes)));
    }
}

TEST_F(AviReaderTest, OnlyRegularFilesAreOpenedAndAFifoDoesNotBlock) {
    const fs::path fifo = fs::path(testing::TempDir()) / ("avi_reader_fifo_" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A plain read-only open of a FIFO waits until some process opens it for writing, and none
    // does here, so a blocking open would hang the test instead of failing it.
    EXPECT_THROW(avi::FileReader{fifo}, platform::Error);  // no writer: opening must not wait for one
    fs::remove(fifo);
    // A directory can be opened read-only on POSIX systems, so a successful open alone does not
    // show that the path is a regular file.
    EXPECT_THROW(avi::FileReader{fs::path(testing::TempDir())}, platform::Error);
    EXPECT_THROW(avi::FileReader{fs::path(testing::TempDir()) / "nie_ma_takiego.avi"}, platform::Error);
}

}  // namespace
