// Writes the picture decoders' test clips that FFmpeg cannot encode (or not
// in every variant): uncompressed pictures with bit-field masks, top-down
// rows and palette changes, MS Video-1 with every kind of block in 8 and 16
// bits, MS RLE in 4 and 8 bits. FFmpeg decodes them all: it is the oracle.
//   make_codec_clips [--fuzz-seeds] FOLDER
#include <cstdio>
#include <algorithm>
#include <functional>
#include <string>

#include "tests/codecs/avi_writer.h"
#include "tests/codecs/codec_fuzz_input.h"

namespace {

using namespace wirsk_test;

// With --fuzz-seeds the clips are written as inputs of the decoders' fuzz
// target instead: the format chunk and the first chunks.
bool fuzzSeeds = false;

// The builders of clips end here, so the mode is decided in one place. The fuzz form keeps the
// format chunk and the chunks and drops the handler, the width and the height.
Bytes clipFile(std::string_view handler, int width, int height, const Bytes& format, const std::vector<AviChunk>& chunks) {
    return fuzzSeeds ? fuzzInput(format, chunks) : avi(handler, width, height, format, chunks);
}

// Appends colour table entries of four bytes: blue, green, red and a reserved zero. The numbers
// follow from the seed, so the same seed gives the same table on every run. dibClip relies on the
// four bytes when it works out the number of entries from the table's size.
void palette(Bytes& format, int entries, std::uint32_t seed) {
    Numbers n(seed);
    for (int i = 0; i < entries; ++i) {
        const std::uint32_t c = n.next();
        u8(format, c & 0xFF);
        u8(format, c >> 8 & 0xFF);
        u8(format, c >> 16 & 0xFF);
        u8(format, 0);
    }
}

// Colours for a palette change, one number each with the top byte cleared. Callers pass the
// table's seed plus one, or another seed, so that the new colours differ from those they replace.
std::vector<std::uint32_t> colours(int count, std::uint32_t seed) {
    Numbers n(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(n.next() & 0xFFFFFF);
    return out;
}

// Uncompressed rows, stored bottom up unless `topDown`, padded to 4 bytes;
// `pixel(x, y, frame, bytes)` appends one pixel's bytes.
Bytes dibFrame(int width, int height, int bitCount, bool topDown, int frame,
               const std::function<void(int, int, int, Bytes&)>& pixel) {
    Bytes b;
    // Rounds the row up to whole 32-bit words, counted in bits. 158 pixels of 8 bits are 1264
    // bits: (1264 + 31) / 32 = 40 words, so 160 bytes, two of them padding.
    const std::size_t stride = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
    for (int row = 0; row < height; ++row) {
        // The callback is given the picture's own y, counted from the top, whichever way the rows
        // are stored. The same callback therefore draws the same picture in both orders.
        const int y = topDown ? row : height - 1 - row;
        // Padding is measured from the bytes written since here, not from the width, because a
        // callback may append nothing for some pixels: in 4 bits one byte stands for two of them.
        const std::size_t start = b.size();
        for (int x = 0; x < width; ++x) pixel(x, y, frame, b);
        while (b.size() - start < stride) u8(b, 0xA5);  // padding, never a pixel
    }
    return b;
}

Bytes dibClip(int width, int height, int bitCount, bool topDown, std::uint32_t compression, int frames,
              const Bytes& tableOrMasks, const std::function<void(int, int, int, Bytes&)>& pixel,
              const std::vector<AviChunk>& changes = {}, int changeBefore = -1) {
    // A negative height is how the header says that the rows run top down. The count of colours is
    // filled in up to 8 bits, at four bytes an entry (128 bytes give 32); for deeper pictures the
    // same argument holds masks, or nothing, and the count is 0.
    Bytes format = bitmapInfo(width, topDown ? -height : height, bitCount, compression,
                              bitCount <= 8 ? static_cast<std::uint32_t>(tableOrMasks.size() / 4) : 0);
    append(format, tableOrMasks);
    std::vector<AviChunk> chunks;
    for (int f = 0; f < frames; ++f) {
        // The changes go in just before the picture numbered changeBefore, counted from 0. The
        // default of -1 equals no frame number, so nothing is inserted.
        if (f == changeBefore)
            for (const AviChunk& c : changes) chunks.push_back(c);
        // The "db" in the tag marks an uncompressed picture; the compressed clips below use "dc".
        chunks.push_back({"00db", dibFrame(width, height, bitCount, topDown, f, pixel)});
    }
    // The length is given because the handler is four zero bytes: without it the view would end at
    // the first zero and be empty.
    return clipFile(std::string_view("\0\0\0\0", 4), width, height, format, chunks);
}

// MS Video-1: blocks of every kind, chosen by chance; the first frame skips
// nothing (there is nothing to keep yet).
Bytes msVideo1Frame(int width, int height, bool sixteen, int frame, Numbers& n) {
    Bytes b;
    // Whole blocks only. At 162 x 122 that is 40 x 30 = 1200 blocks, and the two columns and two
    // rows left over get no data in the stream.
    const int blocks = (width / 4) * (height / 4);
    // The loop has no step of its own: a skip moves k on by its whole count, any other block by
    // one.
    for (int k = 0; k < blocks;) {
        // The first frame draws from kinds 0 to 2; kind 3, the skip, joins from the second frame
        // on.
        const unsigned kind = n.below(frame == 0 ? 3 : 4);
        if (kind == 3) {  // skip a few blocks
            // Frame 1 may skip up to 700 blocks at once, so that counts above 255 occur and the
            // high bits in the second byte are used. The count is cut to the blocks that remain,
            // so a skip cannot run past the picture.
            const int count = std::min(blocks - k, 1 + static_cast<int>(n.below(frame == 1 ? 700 : 40)));
            u8(b, static_cast<unsigned>(count) & 0xFF);
            // The second bytes 0x84 to 0x87 mean a skip, and their two low bits are the count's
            // high bits. A count of 700 is 0x2BC, written as 0xBC, 0x86. The largest that fits is
            // 1023.
            u8(b, 0x84 + (static_cast<unsigned>(count) >> 8));
            k += count;
            continue;
        }
        ++k;
        // One bit per pixel with the top bit clear: a second byte below 0x80 is what marks a block
        // of several colours. The number is drawn for one-colour blocks too, which do not use it;
        // drawing it elsewhere would shift every later number and change the clips.
        const unsigned flags = n.next() & 0x7FFF;
        if (kind == 0) {  // one colour
            if (sixteen) {
                u16(b, 0x8000 | (n.next() & 0x7FFF));
                // A colour whose high byte falls in 0x84 to 0x87 would be read as a skip and put
                // the rest of the frame out of step. It is moved out of that range: 0x8512 becomes
                // 0x8812.
                if ((b.back() & 0xFC) == 0x84) b.back() = 0x88;
            } else {
                u8(b, n.next());
                // Second bytes that mean one colour in 8 bits. 0x84 to 0x87 are left out because
                // they are skips, and those from 0x90 because they start a block of eight colours.
                const unsigned codes[] = {0x80, 0x81, 0x82, 0x83, 0x88, 0x8C, 0x8F};
                u8(b, codes[n.below(7)]);
            }
        } else if (kind == 1) {  // two colours
            u16(b, flags);
            if (sixteen) {
                // In 16 bits the flags look the same for two and for eight colours; the top bit of
                // the first colour tells them apart. Here it must be clear. The second colour's
                // top bit is left to chance, as it decides nothing.
                u16(b, n.next() & 0x7FFF);
                u16(b, n.next() & 0xFFFF);
            } else {
                u8(b, n.next());
                u8(b, n.next());
            }
        } else {  // eight colours
            if (sixteen) {
                u16(b, flags);
                // The set top bit of the first colour announces eight colours, so seven more must
                // follow.
                u16(b, 0x8000 | (n.next() & 0x7FFF));
                for (int i = 0; i < 7; ++i) u16(b, n.next() & 0xFFFF);
            } else {
                // In 8 bits the flags themselves announce eight colours, by a second byte of 0x90
                // or more. ORing 0 to 6 into the high digit 9 gives 9, B, D or F, so the word
                // cannot fall among the one-colour or skip codes.
                u16(b, 0x9000 | (flags & 0x0FFF) | (n.below(7) << 12));
                for (int i = 0; i < 8; ++i) u8(b, n.next());
            }
        }
    }
    return b;
}

Bytes msVideo1Clip(int width, int height, bool sixteen, int frames, std::uint32_t seed, bool changesPalette) {
    Bytes format = bitmapInfo(width, height, sixteen ? 16 : 8, 0x4D415243 /* CRAM */, sixteen ? 0 : 256);
    if (!sixteen) palette(format, 256, seed);
    Numbers n(seed);
    std::vector<AviChunk> chunks;
    for (int f = 0; f < frames; ++f) {
        // Inserted before the third frame, whose skipped blocks keep indices drawn under the old
        // colours.
        if (changesPalette && f == 2) chunks.push_back({"00pc", paletteChange(0, colours(256, seed + 1))});
        chunks.push_back({"00dc", msVideo1Frame(width, height, sixteen, f, n)});
    }
    return clipFile("CRAM", width, height, format, chunks);
}

// All 32,768 15-bit colours, eight to a block of eight colours, in a picture
// of 64 x 64 blocks; then frames of every kind of block over it.
Bytes msVideo1AllColours() {
    Bytes first;
    Numbers n(7);
    // 64 x 64 = 4096 blocks of 8 colours make 32,768. Block 0 holds colours 0 to 7, and block 4095
    // ends with 32,767, so the counter never reaches the top bit, which stays free to mark the
    // first colour of each block.
    for (unsigned block = 0; block < 4096; ++block) {
        u16(first, n.next() & 0x7FFF);
        for (unsigned i = 0; i < 8; ++i) u16(first, (i == 0 ? 0x8000 : 0) | (block * 8 + i));
    }
    std::vector<AviChunk> chunks{{"00dc", first}};
    // Numbering starts at 1, so these frames may skip blocks and leave the first picture's colours
    // standing there.
    for (int f = 1; f < 4; ++f) chunks.push_back({"00dc", msVideo1Frame(256, 256, true, f, n)});
    return clipFile("CRAM", 256, 256, bitmapInfo(256, 256, 16, 0x4D415243), chunks);
}


// MS RLE: runs, literal runs, moves, early row ends and an early end of the
// picture, chosen by chance; the first frame draws every pixel.
Bytes msRleFrame(int width, int height, bool fourBit, int frame, Numbers& n) {
    Bytes b;
    const unsigned values = fourBit ? 16 : 256;
    int x = 0, row = 0;
    while (row < height) {
        // Tested before anything is drawn, so at least one pixel of room is left below and the
        // ranges given to below() are not empty. The row mark is written after the last row as
        // well.
        if (x == width) {
            u8(b, 0);
            u8(b, 0);
            x = 0;
            ++row;
            continue;
        }
        // The first frame gets runs and literals alone, since the other kinds leave pixels
        // undrawn. A kind whose condition fails writes nothing, and the loop simply draws again.
        const unsigned kind = n.below(frame == 0 ? 2 : 5);
        // Counts are stored in one byte, hence the limit of 255.
        const int room = std::min(255, width - x);
        if (kind == 0) {  // a run
            const int count = 1 + static_cast<int>(n.below(static_cast<unsigned>(std::min(room, 40))));
            u8(b, static_cast<unsigned>(count));
            // In 4 bits the byte holds two indices that alternate along the run, so it too takes
            // the full range of a byte.
            u8(b, fourBit ? n.below(256) : n.below(values));
            x += count;
        } else if (kind == 1 && room >= 3) {  // literal indices
            // Gives 3 to 60, or to the end of the row if that is nearer. Less than 3 is
            // impossible: after a zero byte, 0, 1 and 2 mean the end of the row, the end of the
            // picture and a move.
            const int count = 3 + static_cast<int>(n.below(static_cast<unsigned>(std::min(room, 60) - 2)));
            u8(b, 0);
            u8(b, static_cast<unsigned>(count));
            // Two indices share a byte in 4 bits and an odd last one takes a byte of its own. Five
            // indices need 3 bytes; literal data must fill an even number, so a zero byte follows.
            const int bytes = fourBit ? (count + 1) / 2 : count;
            for (int i = 0; i < bytes; ++i) u8(b, n.below(256));
            if (bytes % 2) u8(b, 0);
            x += count;
        } else if (kind == 2) {  // a move
            // The move may end exactly at the row's end, where the next pass closes the row. The
            // distance is stored in one byte, so the width has to stay within 255; the widest clip
            // here is 161.
            const int dx = static_cast<int>(n.below(static_cast<unsigned>(width - x + 1)));
            // At most three rows, and no further than the last one: from there dy is 0, so a move
            // cannot leave the picture.
            const int dy = static_cast<int>(n.below(static_cast<unsigned>(std::min(3, height - 1 - row) + 1)));
            u8(b, 0);
            u8(b, 2);
            u8(b, static_cast<unsigned>(dx));
            u8(b, static_cast<unsigned>(dy));
            x += dx;
            row += dy;
        } else if (kind == 3 && n.below(4) == 0) {  // the row ends early
            u8(b, 0);
            u8(b, 0);
            x = 0;
            ++row;
        } else if (kind == 4 && n.below(400) == 0) {  // the picture ends early
            // One time in 400 when this kind comes up. The pixels not reached keep what the
            // previous frame showed, and the end mark below is still written.
            break;
        }
    }
    u8(b, 0);
    u8(b, 1);
    return b;
}

Bytes msRleClip(int width, int height, bool fourBit, int frames, std::uint32_t seed, bool changesPalette, bool rawKeyFrame) {
    const int bits = fourBit ? 4 : 8;
    // Compression 1 is the 8-bit form of run lengths and 2 the 4-bit form.
    Bytes format = bitmapInfo(width, height, bits, fourBit ? 2 : 1, fourBit ? 16 : 256);
    palette(format, fourBit ? 16 : 256, seed);
    Numbers n(seed);
    std::vector<AviChunk> chunks;
    for (int f = 0; f < frames; ++f) {
        // Changes part of the table, so that entries on both sides stay as they were: from entry
        // 4, 8 of the 16 colours, or from entry 100, 120 of the 256.
        if (changesPalette && f == 2) chunks.push_back({"00pc", paletteChange(fourBit ? 4 : 100, colours(fourBit ? 8 : 120, seed + 1))});
        if (rawKeyFrame && f == frames - 1) {
            // A key frame stored uncompressed, as the chunk's size says.
            chunks.push_back({"00dc", dibFrame(width, height, bits, false, f, [&](int x, int, int, Bytes& b) {
                                  if (!fourBit || x % 2 == 0) u8(b, n.below(256));  // two 4-bit pixels a byte
                              })});
            continue;
        }
        chunks.push_back({"00dc", msRleFrame(width, height, fourBit, f, n)});
    }
    return clipFile("mrle", width, height, format, chunks);
}


// Cinepak: every kind of chunk by chance. Flag bits are written as the
// decoder reads them: a 32-bit word taken whenever the last one is used up.
class FlagWriter {
public:
    // Keeps a reference to the caller's buffer, into which the caller goes on writing data between
    // the flags. The writer must not outlive that buffer.
    explicit FlagWriter(Bytes& out) : out_(out) {}
    void bit(bool set) {
        // A new word is reserved at the buffer's present end, so it lands after the data that
        // belongs to earlier flags. A flag must therefore be written before its own data, or the
        // word would come too late for a decoder reading in order.
        if (left_ == 0) {
            at_ = out_.size();
            u32(out_, 0);
            left_ = 32;
        }
        --left_;
        // The word is big-endian and filled from its highest bit. The first flag has left_ at 31
        // and sets bit 7 of the first byte; the ninth has 23 and sets bit 7 of the second. Clear
        // flags need no write, as the word starts as zero.
        if (set) out_[at_ + 3 - static_cast<std::size_t>(left_ / 8)] |= static_cast<std::uint8_t>(1u << (left_ % 8));
    }

private:
    Bytes& out_;
    // An index rather than a pointer, because the buffer grows, and may move, while the word is
    // still being filled.
    std::size_t at_ = 0;
    int left_ = 0;
};

Bytes cinepakChunk(unsigned id, const Bytes& body) {
    Bytes b;
    u8(b, id);
    // The stored size counts the four bytes of this header too, so an empty body gives 4.
    be24(b, static_cast<std::uint32_t>(body.size() + 4));
    append(b, body);
    return b;
}

Bytes cinepakCodebook(unsigned id, int entries, Numbers& n) {
    // Bit 0x04 of the id means entries without colour: four brightness bytes instead of six, the
    // last two of which carry the colour.
    const int size = (id & 0x04) ? 4 : 6;
    Bytes body;
    // The partial form ignores `entries` and goes through all 256, so its flags alone take 8
    // words, or 32 bytes, spread among the entries. About one entry in three is present; the
    // others keep their old content.
    if (id & 0x01) {  // partial: a flag for each entry
        FlagWriter flags(body);
        for (int i = 0; i < 256; ++i) {
            const bool present = n.below(3) == 0;
            flags.bit(present);
            for (int k = 0; present && k < size; ++k) u8(body, n.below(256));
        }
    } else {
        for (int i = 0; i < entries * size; ++i) u8(body, n.below(256));
    }
    return cinepakChunk(id, body);
}

Bytes cinepakImage(unsigned id, int blocks, Numbers& n) {
    Bytes body;
    FlagWriter flags(body);
    for (int k = 0; k < blocks; ++k) {
        // Only image chunk 0x31 can leave a block as it was, at the cost of one clear flag and no
        // index.
        if (id == 0x31) {
            const bool coded = n.below(3) != 0;
            flags.bit(coded);
            if (!coded) continue;
        }
        // A set flag means four indices, one for each quarter of the block, and a clear one a
        // single index for the whole. Chunk 0x32 has no flags and one index for every block, so
        // nothing is drawn by chance for it here.
        const bool fourEntries = id != 0x32 && n.below(2) == 0;
        if (id != 0x32) flags.bit(fourEntries);
        for (int i = 0; i < (fourEntries ? 4 : 1); ++i) u8(body, n.below(256));
    }
    return cinepakChunk(id, body);
}

Bytes cinepakFrame(int width, int height, int frame, Numbers& n) {
    const int strips = 1 + static_cast<int>(n.below(3));
    const bool ownBooks = frame > 0 && n.below(2) == 0;  // frame flag 1: no strip inherits
    Bytes body;
    int top = 0;
    for (int i = 0; i < strips; ++i) {
        // Every strip but the last is a multiple of 4 high and takes at most its fair share of the
        // rest. With 122 rows and three strips the first gets 122 / 4 / 3 = 10 blocks at most, so
        // 4 to 40 rows. The last takes what remains, which need not be a multiple of 4. The lower
        // bound of 1 keeps the range given to below() from being empty.
        const int rows = i == strips - 1 ? height - top : 4 * (1 + static_cast<int>(n.below(std::max(1u, static_cast<unsigned>((height - top) / 4 / (strips - i))))));
        const bool key = frame == 0 || n.below(4) == 0;
        Bytes chunks;
        // Both books come complete where there is nothing to build on: in every strip of the first
        // frame, and in later strips when the frame's flag stops them from taking over the books
        // of the strip above.
        if (frame == 0 || (i > 0 && ownBooks)) {
            const unsigned grey = n.below(4) == 0 ? 0x04 : 0;
            append(chunks, cinepakCodebook(0x20 | grey, 256, n));
            append(chunks, cinepakCodebook(0x22 | grey, 256, n));
        } else {
            // Elsewhere each kind of book comes one time in five, so a strip may bring none and
            // use what it has, or bring the same book twice, in which case the later one counts.
            for (unsigned id : {0x20u, 0x21u, 0x22u, 0x23u, 0x24u, 0x25u, 0x26u, 0x27u})
                if (n.below(5) == 0) append(chunks, cinepakCodebook(id, 1 + static_cast<int>(n.below(256)), n));
        }
        // A key strip must not refer to the previous picture, so 0x31, which can keep blocks, is
        // left to the other strips.
        const unsigned image = key ? (n.below(3) == 0 ? 0x32 : 0x30) : 0x30 + n.below(3);
        // Blocks are rounded up here, unlike in MS Video-1: a picture 162 wide needs 41 to a row,
        // the last one hanging over the edge.
        append(chunks, cinepakImage(image, ((width + 3) / 4) * ((rows + 3) / 4), n));
        // Two ways of placing a strip. With 24 rows below row 40 the header says 40 to 64, or 0 to
        // 24, where a top of 0 means right under the strip before. For the first strip both are
        // the same.
        const bool relative = n.below(2) == 0;
        Bytes strip;
        u8(strip, key ? 0x10 : 0x11);
        // The 12 bytes are the strip's own header: one of id, three of size and four fields of two
        // bytes.
        be24(strip, static_cast<std::uint32_t>(chunks.size() + 12));
        be16(strip, relative ? 0 : static_cast<unsigned>(top));
        be16(strip, 0);
        be16(strip, static_cast<unsigned>(relative ? rows : top + rows));
        be16(strip, static_cast<unsigned>(width));
        append(strip, chunks);
        append(body, strip);
        top += rows;
    }
    Bytes b;
    u8(b, ownBooks ? 1 : 0);
    // The 10 bytes are this frame header: one of flags, three of size, then width, height and the
    // number of strips at two bytes each.
    be24(b, static_cast<std::uint32_t>(body.size() + 10));
    be16(b, static_cast<unsigned>(width));
    be16(b, static_cast<unsigned>(height));
    be16(b, static_cast<unsigned>(strips));
    append(b, body);
    return b;
}

Bytes cinepakClip(int width, int height, bool palettised, int frames, std::uint32_t seed) {
    Bytes format = bitmapInfo(width, height, palettised ? 8 : 24, 0x64697663 /* cvid */, palettised ? 256 : 0);
    if (palettised) palette(format, 256, seed);
    Numbers n(seed);
    std::vector<AviChunk> chunks;
    for (int f = 0; f < frames; ++f) {
        // Comes before the fourth frame, so a palettised clip needs at least four frames to
        // contain the change.
        if (palettised && f == 3) chunks.push_back({"00pc", paletteChange(30, colours(90, seed + 1))});
        chunks.push_back({"00dc", cinepakFrame(width, height, f, n)});
    }
    return clipFile("cvid", width, height, format, chunks);
}

// The clips of the oracle table.
void writeClips(const std::function<void(const std::string&, const Bytes&)>& write) {
    // 8 bits, 158 wide (rows padded by two bytes), a palette change before
    // the third picture.
    Bytes table;
    palette(table, 256, 3);
    const auto indexPixel = [](int x, int y, int f, Bytes& b) { u8(b, static_cast<unsigned>(x * 3 + y * 5 + f * 17)); };
    // Two change chunks stand one after the other before the third picture, and both have to be
    // applied: entries 16 to 47 and 200 to 255.
    write("dib8_158.avi", dibClip(158, 60, 8, false, 0, 4, table, indexPixel,
                                  {{"00pc", paletteChange(16, colours(32, 4))}, {"00pc", paletteChange(200, colours(56, 5))}}, 2));
    // A colour table shorter than 256 entries.
    Bytes shortTable;
    palette(shortTable, 32, 9);
    // The remainder keeps every index inside the table's 32 entries.
    write("dib8_short_table.avi", dibClip(40, 20, 8, true, 0, 2, shortTable, [](int x, int y, int f, Bytes& b) {
        u8(b, static_cast<unsigned>((x + y + f) % 32));
    }));
    // 16 bits, every one of the 65,536 values once over the frames (5-5-5
    // reads the top bit too, and ignores it), 131 wide: rows padded.
    const auto everyValue = [](int x, int y, int f, Bytes& b) {
        // Multiplying by an odd number modulo 65,536 maps the running pixel number one to one, so
        // the first 65,536 pixels take every value once. The 131 x 64 x 8 = 67,072 pixels are
        // 1,536 more, which repeat values. The factor is unsigned because the product passes what
        // a signed int holds.
        u16(b, static_cast<unsigned>(((f * 64 + y) * 131 + x) * 40503u) & 0xFFFF);
    };
    write("dib16_555.avi", dibClip(131, 64, 16, false, 0, 8, {}, everyValue));
    Bytes masks565;
    // Masks go in the order red, green, blue, straight after the header; compression 3 in the
    // calls below announces them.
    u32(masks565, 0xF800);
    u32(masks565, 0x07E0);
    u32(masks565, 0x001F);
    write("dib16_565_fields.avi", dibClip(131, 64, 16, false, 3, 8, masks565, everyValue));
    Bytes masks555;
    u32(masks555, 0x7C00);
    u32(masks555, 0x03E0);
    u32(masks555, 0x001F);
    write("dib16_555_fields_topdown.avi", dibClip(131, 64, 16, true, 3, 8, masks555, everyValue));
    // 24 and 32 bits: every value of every channel; 321 wide, top down.
    const auto trueColour = [](int bytes) {
        // The number of bytes is captured by value, since the returned function is used after this
        // call has ended.
        return [bytes](int x, int y, int f, Bytes& b) {
            u8(b, static_cast<unsigned>(x + f));
            u8(b, static_cast<unsigned>(x * 7 + y));
            u8(b, static_cast<unsigned>(y * 3 + x / 2));
            // The fourth byte is no colour. It varies from pixel to pixel, so using it as one
            // would show.
            if (bytes == 4) u8(b, static_cast<unsigned>(x ^ y));
        };
    };
    write("dib24_321_topdown.avi", dibClip(321, 90, 24, true, 0, 3, {}, trueColour(3)));
    write("dib32.avi", dibClip(256, 40, 32, false, 0, 2, {}, trueColour(4)));

    write("msvideo1_8bit.avi", msVideo1Clip(160, 120, false, 5, 11, true));
    write("msvideo1_8bit_322x242.avi", msVideo1Clip(322, 242, false, 3, 12, false));
    write("msvideo1_16bit_162x122.avi", msVideo1Clip(162, 122, true, 4, 13, false));
    write("msvideo1_all_colours.avi", msVideo1AllColours());
    write("msrle8_158.avi", msRleClip(158, 60, false, 6, 21, true, false));
    write("msrle8_157_raw_key.avi", msRleClip(157, 40, false, 4, 22, false, true));
    write("msrle4_158.avi", msRleClip(158, 60, true, 6, 23, true, false));
    write("msrle4_161_raw_key.avi", msRleClip(161, 41, true, 4, 24, false, true));
    write("cinepak_mixed.avi", cinepakClip(160, 120, false, 8, 31));
    write("cinepak_palettised.avi", cinepakClip(96, 64, true, 6, 32));
    write("cinepak_162x122.avi", cinepakClip(162, 122, false, 4, 33));
}

// Small ones of each variant for the fuzz target, which searches faster the
// smaller its inputs are.
void writeSeeds(const std::function<void(const std::string&, const Bytes&)>& write) {
    Bytes table;
    palette(table, 256, 3);
    const auto indexPixel = [](int x, int y, int f, Bytes& b) { u8(b, static_cast<unsigned>(x * 3 + y * 5 + f * 17)); };
    // With two frames the change has to come before the second, number 1, to be followed by a
    // picture at all.
    write("dib8", dibClip(14, 6, 8, false, 0, 2, table, indexPixel, {{"00pc", paletteChange(16, colours(8, 4))}}, 1));
    const auto value16 = [](int x, int y, int f, Bytes& b) { u16(b, static_cast<unsigned>(((f * 8 + y) * 13 + x) * 40503u) & 0xFFFF); };
    Bytes masks565;
    for (std::uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) u32(masks565, m);
    write("dib16", dibClip(13, 8, 16, true, 0, 2, {}, value16));
    write("dib16_fields", dibClip(13, 8, 16, false, 3, 2, masks565, value16));
    const auto bytes = [](int x, int y, int f, Bytes& b) { u8(b, static_cast<unsigned>(x * 7 + y * 3 + f)); };
    write("dib24", dibClip(11, 5, 24, true, 0, 2, {}, [&](int x, int y, int f, Bytes& b) { for (int i = 0; i < 3; ++i) bytes(x + i, y, f, b); }));
    write("dib32", dibClip(9, 5, 32, false, 0, 2, {}, [&](int x, int y, int f, Bytes& b) { for (int i = 0; i < 4; ++i) bytes(x + i, y, f, b); }));
    // Four frames, as the change of palette comes before the third; fewer than three would leave
    // it out.
    write("msvideo1_8bit", msVideo1Clip(24, 16, false, 4, 11, true));
    write("msvideo1_16bit", msVideo1Clip(26, 18, true, 4, 13, false));
    write("msrle8", msRleClip(30, 12, false, 4, 21, true, false));
    // Two frames are enough here: one in run lengths, then the last one stored uncompressed.
    write("msrle8_raw_key", msRleClip(17, 6, false, 2, 22, false, true));
    write("msrle4", msRleClip(31, 12, true, 4, 23, true, false));
    write("cinepak", cinepakClip(32, 24, false, 4, 31));
    write("cinepak_palettised", cinepakClip(24, 16, true, 5, 32));
    write("cinepak_odd", cinepakClip(22, 14, false, 3, 33));
}

}  // namespace

int main(int argc, char** argv) {
    // Must be set before any clip is built, since clipFile reads it.
    fuzzSeeds = argc == 3 && std::string_view(argv[1]) == "--fuzz-seeds";
    if (argc != 2 && !fuzzSeeds) {
        std::fprintf(stderr, "usage: make_codec_clips [--fuzz-seeds] FOLDER\n");
        return 2;
    }
    const std::string folder = argv[argc - 1];
    bool ok = true;
    // The file is written before `ok` is looked at, so one failure does not keep the rest from
    // being written; it still makes the exit code 1.
    const auto write = [&](const std::string& name, const Bytes& file) { ok = writeFile(folder + "/" + name, file) && ok; };

    if (fuzzSeeds) {
        writeSeeds(write);
    } else {
        writeClips(write);
    }
    return ok ? 0 : 1;
}
