/*
 * Supplies the reference side of the decoder tests. findPictureFormat() checks the RIFF header and
 * lets walk() descend through the lists, gathering the format, handler and chunks into one
 * StreamFormat. openDecoder() sets up FFmpeg's decoder, toArgb() turns its frames into opaque
 * 32-bit pixels, and firstDifference() compares those with another picture and words the result
 * for a test report. Failures come back as empty or null results, which callers must check.
 */
#include "tests/codecs/ffmpeg_oracle.h"

#include <cstdio>
#include <cstring>

namespace wirsk_test {

namespace {

std::uint32_t le32(const std::uint8_t* p) {
    // p[3] is widened before its shift because a byte is promoted to a signed int, where 0x80 or
    // more moved up by 24 would reach the sign bit.
    return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24;
}
// Repeating the top bits below the value stretches 0..31 over 0..255: 31 gives 248 | 7 = 255, and
// 16 gives 128 | 4 = 132.
std::uint32_t five(std::uint32_t v) { return v << 3 | v >> 2; }
std::uint32_t six(std::uint32_t v) { return v << 2 | v >> 4; }
std::uint32_t opaque(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// Looks through the chunks of [at, end) for the first 'strl' list whose
// stream header says "vids"; fills `out` from it.
bool walk(std::span<const std::uint8_t> file, std::size_t at, std::size_t end, StreamFormat& out) {
    // An odd last chunk without its padding byte puts `at` one past `end`. The subtraction then
    // wraps to a huge value, so `at < end` is what stops the loop.
    while (end - at >= 8 && at < end) {
        const std::uint8_t* p = file.data() + at;
        const std::size_t size = le32(p + 4);
        // A chunk that claims more bytes than remain ends the walk at this level; whatever was
        // found before it stays in `out`.
        if (size > end - at - 8) break;
        if (std::memcmp(p, "LIST", 4) == 0 && size >= 4) {
            if (std::memcmp(p + 8, "strl", 4) == 0) {
                StreamFormat s;
                bool video = false;
                for (std::size_t q = at + 12; q + 8 <= at + 8 + size;) {
                    const std::uint8_t* c = file.data() + q;
                    const std::size_t n = le32(c + 4);
                    if (n > at + 8 + size - q - 8) break;
                    if (std::memcmp(c, "strh", 4) == 0 && n >= 8) {
                        video = std::memcmp(c + 8, "vids", 4) == 0;
                        s.handler = le32(c + 12);
                    } else if (std::memcmp(c, "strf", 4) == 0) {
                        s.format.assign(c + 8, c + 8 + n);
                    }
                    q += 8 + n + (n & 1);
                }
                // An empty format doubles as "not found yet", so the first picture stream that has
                // one wins.
                if (video && out.format.empty()) {
                    out.format = std::move(s.format);
                    out.handler = s.handler;
                }
            } else {
                // The result can be ignored, since nested finds land in the same `out` and the
                // outermost call tests its format at the end.
                walk(file, at + 12, at + 8 + size, out);
            }
        } else if (p[0] == '0' && p[1] == '0' && (std::memcmp(p + 2, "dc", 2) == 0 || std::memcmp(p + 2, "db", 2) == 0 ||
                                                   std::memcmp(p + 2, "pc", 2) == 0)) {
            // The chunk's data is a view into `file`, whose bytes must outlive the result; the
            // format above is copied.
            out.chunks.push_back({std::string(reinterpret_cast<const char*>(p), 4), file.subspan(at + 8, size)});
        }
        at += 8 + size + (size & 1);
    }
    return !out.format.empty();
}

}  // namespace

std::vector<std::uint32_t> toArgb(const AVFrame& f) {
    std::vector<std::uint32_t> out;
    out.reserve(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height));
    for (int y = 0; y < f.height; ++y) {
        const std::uint8_t* row = f.data[0] + static_cast<std::ptrdiff_t>(y) * f.linesize[0];
        for (int x = 0; x < f.width; ++x) {
            switch (f.format) {
                case AV_PIX_FMT_RGB555LE: {
                    const std::uint32_t v = row[2 * x] | row[2 * x + 1] << 8;
                    out.push_back(opaque(five(v >> 10 & 31), five(v >> 5 & 31), five(v & 31)));
                    break;
                }
                case AV_PIX_FMT_RGB565LE: {
                    const std::uint32_t v = row[2 * x] | row[2 * x + 1] << 8;
                    // v holds 16 bits, so red needs no mask. 0x07E0 has a green of 63 and becomes
                    // 0xFF00FF00.
                    out.push_back(opaque(five(v >> 11), six(v >> 5 & 63), five(v & 31)));
                    break;
                }
                case AV_PIX_FMT_BGR24:
                    out.push_back(opaque(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
                    break;
                case AV_PIX_FMT_RGB24:
                    out.push_back(opaque(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
                    break;
                case AV_PIX_FMT_BGR0:
                case AV_PIX_FMT_BGRA:
                    out.push_back(opaque(row[4 * x + 2], row[4 * x + 1], row[4 * x]));
                    break;
                case AV_PIX_FMT_GRAY8:
                    out.push_back(opaque(row[x], row[x], row[x]));
                    break;
                case AV_PIX_FMT_PAL8: {
                    std::uint32_t entry;
                    // For this format data[1] holds the palette as native 32-bit ARGB words;
                    // memcpy reads one without assuming its alignment.
                    std::memcpy(&entry, f.data[1] + 4 * row[x], 4);
                    out.push_back(entry | 0xFF000000u);
                    break;
                }
                default:
                    return {};
            }
        }
    }
    return out;
}

std::optional<StreamFormat> findPictureFormat(std::span<const std::uint8_t> file) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0) return std::nullopt;
    StreamFormat out;
    if (!walk(file, 12, file.size(), out)) return std::nullopt;
    return out;
}

CodecContext openDecoder(const AVCodecParameters& parameters) {
    const AVCodec* codec = avcodec_find_decoder(parameters.codec_id);
    if (!codec) return nullptr;
    CodecContext context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), &parameters) < 0) return nullptr;
    // Must be set before avcodec_open2(). Frame threading would delay the output, while the oracle
    // test expects a picture right after each packet.
    context->thread_count = 1;
    if (avcodec_open2(context.get(), codec, nullptr) < 0) return nullptr;
    return context;
}

std::string firstDifference(std::span<const std::uint32_t> ours, std::span<const std::uint32_t> theirs, int width) {
    if (ours.size() != theirs.size())
        return "sizes differ: " + std::to_string(ours.size()) + " against " + std::to_string(theirs.size());
    std::size_t count = 0, first = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // count++ runs only for a differing pixel, so `first` keeps the earliest index. With a
        // width of 322, index 805 is reported as (161, 2).
        if (ours[i] != theirs[i] && count++ == 0) first = i;
    }
    if (count == 0) return {};
    char text[160];
    std::snprintf(text, sizeof text, "%zu pixels differ, the first at (%zu, %zu): ours %08X, FFmpeg's %08X", count,
                  first % static_cast<std::size_t>(width), first / static_cast<std::size_t>(width), ours[first],
                  theirs[first]);
    return text;
}

}  // namespace wirsk_test
