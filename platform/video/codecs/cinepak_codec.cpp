// Cinepak ('cvid'). A frame: a 10-byte header (flags, 24-bit length, width,
// height, number of strips, all big-endian), then strips of rows, each with a
// 12-byte header (id, 24-bit size, top, left, bottom, right) and chunks (id,
// 24-bit size): codebooks of 2 x 2 pixels, V4 (each entry one quarter of a
// 4 x 4 block) and V1 (one entry widened to the whole block), updated whole
// or entry by entry, and the picture's blocks as codebook indices.
//
// An entry is four luminances and, unless the chunk says the stream is grey,
// two signed chrominances u and v, giving red y + 2v, green y - u/2 - v and
// blue y + 2u. A palettised stream (8 bits) stores palette indices in place
// of luminances. The codebooks of each strip last from frame to frame; unless
// the frame's flags say otherwise, a strip starts from the codebooks that the
// strip above it ended with.
#include "platform/video/codecs/block_targets.h"
#include "platform/video/codecs/codec_makers.h"
#include "platform/video/codecs/palettised_codec.h"

namespace platform::video::codecs {

namespace {

constexpr int kMaxStrips = 32;

template <typename Value>
using Entry = std::array<Value, 4>;  // top left, top right, bottom left, bottom right

std::uint8_t clip8(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// An entry of `size` bytes (6: luminances and chrominances, 4: luminances).
inline Entry<Pixel> readEntry(const std::uint8_t* p, std::size_t size, Pixel) {
    Entry<Pixel> e;
    const int u = size == 6 ? static_cast<std::int8_t>(p[4]) : 0;
    const int v = size == 6 ? static_cast<std::int8_t>(p[5]) : 0;
    for (int i = 0; i < 4; ++i) {
        const int y = p[i];
        e[static_cast<std::size_t>(i)] = rgb(clip8(y + 2 * v), clip8(y - u / 2 - v), clip8(y + 2 * u));
    }
    return e;
}
// Palettised streams are written with entries of luminances alone; an entry
// that carries chrominances anyway gives the indices that the red formula
// gives, as FFmpeg reads it.
inline Entry<std::uint8_t> readEntry(const std::uint8_t* p, std::size_t size, std::uint8_t) {
    const int v = size == 6 ? static_cast<std::int8_t>(p[5]) : 0;
    return {clip8(p[0] + 2 * v), clip8(p[1] + 2 * v), clip8(p[2] + 2 * v), clip8(p[3] + 2 * v)};
}

// A strip's two codebooks; before any update every entry is the one of all
// zero bytes (black, or palette index 0).
template <typename Value>
struct Codebooks {
    Codebooks() {
        constexpr std::uint8_t zeros[6] = {};
        v4.fill(readEntry(zeros, 6, Value{}));
        v1 = v4;
    }
    std::array<Entry<Value>, 256> v4;
    std::array<Entry<Value>, 256> v1;
};

// Reads one flag bit after another, most significant first, from 32-bit
// words taken from the data as needed.
class FlagBits {
public:
    // False when the data ends where a new word is needed.
    bool next(const std::uint8_t* data, std::size_t size, std::size_t& at, bool& bit) {
        if (left_ == 0) {
            if (size - at < 4) return false;
            word_ = be32(data + at);
            at += 4;
            left_ = 32;
        }
        bit = (word_ & 0x80000000u) != 0;
        word_ <<= 1;
        --left_;
        return true;
    }

private:
    std::uint32_t word_ = 0;
    int left_ = 0;
};

// Where a strip's blocks go: from its top left corner, in rows of blocks
// while they start inside it; each block is cut at the picture's edges only.
struct StripPlace {
    int left, top, right, bottom;
    // The rows its blocks reach.
    int drawnBottom(int height) const { return std::min(height, top + (bottom - top + 3) / 4 * 4); }
};

template <typename Target>
class StripDecoder {
public:
    using Value = typename Target::Value;

    StripDecoder(Target& target, const StripPlace& place, int width, int height)
        : target_(target), left_(place.left), top_(place.top), right_(place.right), bottom_(place.bottom),
          width_(width), height_(height) {}

    static void updateCodebook(std::span<const std::uint8_t> data, std::size_t entrySize, bool partial,
                               std::array<Entry<Value>, 256>& book) {
        std::size_t at = 0;
        std::uint32_t flags = 0;
        for (std::size_t i = 0; i < 256; ++i) {
            if (partial && i % 32 == 0) {
                if (data.size() - at < 4) return;
                flags = be32(data.data() + at);
                at += 4;
            }
            const bool present = !partial || (flags & 0x80000000u);
            flags <<= 1;
            if (!present) continue;
            if (data.size() - at < entrySize) return;
            book[i] = readEntry(data.data() + at, entrySize, Value{});
            at += entrySize;
        }
    }

    // The blocks of an image chunk: 0x30 (V1 or V4 by a flag), 0x31 (a flag
    // for kept blocks first), 0x32 (V1 only). False when the data ends early.
    // With `keepSkipped`, a block the picture skips is kept from the last
    // frame; without, its pixels are written already (kept before, or drawn
    // by an earlier strip of this frame, which stays).
    bool image(std::span<const std::uint8_t> chunk, int kind, const Codebooks<Value>& books, bool keepSkipped) {
        const std::uint8_t* data = chunk.data();
        const std::size_t size = chunk.size();
        std::size_t at = 0;
        FlagBits flags;
        for (int y = top_; y < bottom_; y += 4) {
            for (int x = left_; x < right_; x += 4) {
                bool coded = true, fourEntries = false;
                if (kind == 0x31 && !flags.next(data, size, at, coded)) return false;
                if (!coded) {
                    if (keepSkipped) keepBlock(x, y);
                    continue;
                }
                if (kind != 0x32 && !flags.next(data, size, at, fourEntries)) return false;
                if (fourEntries) {
                    if (size - at < 4) return false;
                    const Entry<Value>& a = books.v4[data[at]];
                    const Entry<Value>& b = books.v4[data[at + 1]];
                    const Entry<Value>& c = books.v4[data[at + 2]];
                    const Entry<Value>& d = books.v4[data[at + 3]];
                    at += 4;
                    const Value block[16] = {a[0], a[1], b[0], b[1], a[2], a[3], b[2], b[3],
                                             c[0], c[1], d[0], d[1], c[2], c[3], d[2], d[3]};
                    putBlock(x, y, block);
                } else {
                    if (size - at < 1) return false;
                    const Entry<Value>& e = books.v1[data[at++]];
                    const Value block[16] = {e[0], e[0], e[1], e[1], e[0], e[0], e[1], e[1],
                                             e[2], e[2], e[3], e[3], e[2], e[2], e[3], e[3]};
                    putBlock(x, y, block);
                }
            }
        }
        return true;
    }

private:
    void putBlock(int x, int y, const Value (&block)[16]) {
        const int w = std::min(4, width_ - x), h = std::min(4, height_ - y);
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx) target_.put(x + dx, y + dy, block[4 * dy + dx]);
    }
    void keepBlock(int x, int y) {
        const int w = std::min(4, width_ - x), h = std::min(4, height_ - y);
        for (int dy = 0; dy < h; ++dy) target_.keep(x, y + dy, w);
    }

    Target& target_;
    int left_, top_, right_, bottom_;
    int width_, height_;
};

template <typename Target>
class CinepakFrame {
public:
    using Value = typename Target::Value;

    CinepakFrame(Target& target, int width, int height, std::vector<Codebooks<Value>>& books)
        : target_(target), width_(width), height_(height), books_(books) {}

    bool decode(std::span<const std::uint8_t> chunk) {
        if (chunk.size() < 10) return false;
        const std::uint8_t flags = chunk[0];
        const std::size_t length = be24(chunk.data() + 1);
        if (length < 10 || length > chunk.size()) return false;
        const int strips = be16(chunk.data() + 8);
        if (strips > kMaxStrips) return false;
        if (books_.size() < static_cast<std::size_t>(strips)) books_.resize(static_cast<std::size_t>(strips));
        const std::span<const std::uint8_t> frame = chunk.first(length);

        // The strips' headers first: where strips lie side by side from the
        // top down, as encoders write them, the pixels between and below
        // them are kept as the strips come; otherwise all are kept first.
        std::array<StripPlace, kMaxStrips> places;
        std::array<std::size_t, kMaxStrips> offsets;
        bool inOrder = true;
        std::size_t at = 10;
        int stripBottom = 0, reached = 0;
        for (int i = 0; i < strips; ++i) {
            if (frame.size() - at < 12) return false;
            const std::uint8_t* header = frame.data() + at;
            const std::size_t size = be24(header + 1);
            if (size < 12 || size > frame.size() - at) return false;
            const int y1 = be16(header + 4), x1 = be16(header + 6), y2 = be16(header + 8), x2 = be16(header + 10);
            // A strip's top of 0 means "below the strip before", its bottom
            // then being its height.
            const int top = y1 == 0 ? stripBottom : y1;
            const int bottom = y1 == 0 ? stripBottom + y2 : y2;
            StripPlace& place = places[static_cast<std::size_t>(i)];
            place = {std::min(x1, width_), std::min(top, height_), std::min(x2, width_), std::min(bottom, height_)};
            place.right = std::max(place.right, place.left);
            place.bottom = std::max(place.bottom, place.top);
            inOrder = inOrder && place.left == 0 && place.right == width_ && place.top >= reached;
            reached = std::max(reached, place.drawnBottom(height_));
            offsets[static_cast<std::size_t>(i)] = at;
            stripBottom = bottom;
            at += size;
        }
        if (!inOrder) keepRows(height_);
        keepSkipped_ = inOrder;

        for (int i = 0; i < strips; ++i) {
            const std::size_t offset = offsets[static_cast<std::size_t>(i)];
            const std::size_t size = be24(frame.data() + offset + 1);
            Codebooks<Value>& books = books_[static_cast<std::size_t>(i)];
            if (i > 0 && !(flags & 0x01)) books = books_[static_cast<std::size_t>(i) - 1];
            if (!strip(frame.subspan(offset + 12, size - 12), books, places[static_cast<std::size_t>(i)])) return false;
        }
        keepRows(height_);
        return true;
    }

private:
    bool strip(std::span<const std::uint8_t> data, Codebooks<Value>& books, const StripPlace& place) {
        keepRows(place.top);
        std::size_t at = 0;
        StripDecoder<Target> decoder(target_, place, width_, height_);
        while (data.size() - at >= 4) {
            const std::uint8_t id = data[at];
            const std::size_t size = be24(data.data() + at + 1);
            if (size < 4 || size > data.size() - at) return false;
            const std::span<const std::uint8_t> body = data.subspan(at + 4, size - 4);
            at += size;
            if (id >= 0x20 && id <= 0x27) {
                const std::size_t entrySize = (id & 0x04) ? 4 : 6;
                decoder.updateCodebook(body, entrySize, (id & 0x01) != 0, (id & 0x02) ? books.v1 : books.v4);
            } else if (id >= 0x30 && id <= 0x32) {
                // The picture ends the strip: what follows it is not read
                // (as FFmpeg reads strips). It writes every pixel of the
                // strip's rows (in order, the strip is the picture's width).
                if (!decoder.image(body, id, books, keepSkipped_)) return false;
                done_ = std::max(done_, place.drawnBottom(height_));
                break;
            }
        }
        keepRows(place.drawnBottom(height_));  // a strip without a picture keeps its rows
        return true;
    }

    // Keeps the rows from the last one written up to `row`.
    void keepRows(int row) {
        for (; done_ < row; ++done_) target_.keep(0, done_, width_);
    }

    Target& target_;
    int width_, height_;
    std::vector<Codebooks<Value>>& books_;
    int done_ = 0;  // rows above this one are written
    bool keepSkipped_ = true;
};

class CinepakCodec final : public VideoCodec {
public:
    CinepakCodec(int width, int height) : width_(width), height_(height) {}

    bool decode(std::span<const std::uint8_t> chunk, std::span<const Pixel> previous, Image& into) override {
        if (into.width() != width_ || into.height() != height_) return false;
        if (chunk.empty()) {
            repeatPrevious(previous, into);
            return true;
        }
        PixelTarget target(into, previous);
        std::vector<Codebooks<Pixel>> books = books_;
        if (!CinepakFrame<PixelTarget>(target, width_, height_, books).decode(chunk)) return false;
        books_ = std::move(books);
        return true;
    }

private:
    int width_, height_;
    std::vector<Codebooks<Pixel>> books_;
};

class PalettisedCinepakCodec final : public PalettisedCodec {
public:
    explicit PalettisedCinepakCodec(const PictureFormat& format) : PalettisedCodec(format) {}

private:
    bool decodeIndices(std::span<const std::uint8_t> chunk, IndexTarget& target) override {
        // The codebooks change only with a frame that decodes whole.
        std::vector<Codebooks<std::uint8_t>> books = books_;
        if (!CinepakFrame<IndexTarget>(target, width(), height(), books).decode(chunk)) return false;
        books_ = std::move(books);
        return true;
    }

    std::vector<Codebooks<std::uint8_t>> books_;
};

}  // namespace

std::unique_ptr<VideoCodec> makeCinepakCodec(const PictureFormat& format) {
    if (format.bitCount == 8) return std::make_unique<PalettisedCinepakCodec>(format);
    if (format.bitCount == 24 || format.bitCount == 32 || format.bitCount == 16)
        return std::make_unique<CinepakCodec>(format.width, format.height);
    return nullptr;
}

}  // namespace platform::video::codecs
