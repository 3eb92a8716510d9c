// Writes a small AVI with Microsoft RLE (8-bit, palettised) pictures, for the
// player's tests: FFmpeg decodes this format but has no encoder for it.
//
// 160 x 120, 5 pictures at 5 per second. Every picture has a green top-left
// quarter, a top-right quarter in palette entry 2 and a blue bottom half.
// Entry 2 is red in the header's palette; a palette-change chunk before the
// fourth picture makes it yellow.
//
// With "numbered": 320 x 240, 30 pictures at 10 per second on grey, each
// carrying its own number in a bar of eight blocks along its top (40 x 30
// pixels each, lowest bit on the left, white for 1 and black for 0), as the
// frame-exact tests read their clips; no palette change. Its lower half
// flashes white in picture 20, at 2 s, while its sound (8-bit PCM, mono,
// 22050 Hz, a soft rising tone; one chunk a picture, of an odd size) clicks.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

int kWidth = 160;
int kHeight = 120;
int kFrames = 5;
int kRate = 5;
int kPaletteChangeBefore = 3;
bool numbered = false;
constexpr int kFlashFrame = 20;
constexpr int kSoundRate = 22050;

void u8(Bytes& b, unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); }
void u16(Bytes& b, unsigned v) {
    u8(b, v & 0xFF);
    u8(b, (v >> 8) & 0xFF);
}
void u32(Bytes& b, std::uint32_t v) {
    u16(b, v & 0xFFFF);
    u16(b, v >> 16);
}
void fourcc(Bytes& b, std::string_view f) {
    for (char c : f) u8(b, static_cast<unsigned char>(c));
}
void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

Bytes chunk(std::string_view id, const Bytes& data) {
    Bytes b;
    fourcc(b, id);
    u32(b, static_cast<std::uint32_t>(data.size()));
    append(b, data);
    if (data.size() % 2) u8(b, 0);
    return b;
}

Bytes list(std::string_view type, const Bytes& content) {
    Bytes data;
    fourcc(data, type);
    append(data, content);
    return chunk("LIST", data);
}

// A run of `count` pixels of palette entry `index`, split into runs of at most 255.
void run(Bytes& b, int count, unsigned index) {
    while (count > 0) {
        const int n = count > 255 ? 255 : count;
        u8(b, static_cast<unsigned>(n));
        u8(b, index);
        count -= n;
    }
}

// One picture, bottom row first, as RLE8 runs.
Bytes picture(int number) {
    Bytes b;
    for (int y = kHeight - 1; y >= 0; --y) {
        if (numbered) {
            if (y < 30)
                for (int bit = 0; bit < 8; ++bit) run(b, kWidth / 8, ((number >> bit) & 1) ? 1 : 0);
            else
                run(b, kWidth, number == kFlashFrame && y > kHeight / 2 ? 1 : 2);
        } else if (y >= kHeight / 2) {
            u8(b, kWidth);
            u8(b, 3);
        } else {
            u8(b, kWidth / 2);
            u8(b, 1);
            u8(b, kWidth / 2);
            u8(b, 2);
        }
        u8(b, 0);  // end of line
        u8(b, 0);
    }
    u8(b, 0);  // end of picture
    u8(b, 1);
    return b;
}

// The sound of picture `number`'s time: the tone rising from 300 Hz, with a
// click of 2000 Hz for 6 ms at 2 s.
Bytes sound(int number) {
    constexpr double kPi = 3.14159265358979323846;
    Bytes b;
    const int first = number * kSoundRate / kRate, last = (number + 1) * kSoundRate / kRate;
    for (int i = first; i < last; ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        double v = 0.3 * std::sin(2 * kPi * (300 + 150 * t) * t);
        if (t >= 2.0 && t <= 2.006) v += 0.6 * std::sin(2 * kPi * 2000 * t);
        u8(b, static_cast<unsigned>(std::lround(128 + 127 * std::fmax(-1.0, std::fmin(1.0, v)))));
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 3 && std::string_view(argv[2]) == "numbered")) {
        std::fprintf(stderr, "usage: make_rle_avi OUTPUT.avi [numbered]\n");
        return 2;
    }
    if (argc == 3) {
        numbered = true;
        kWidth = 320;
        kHeight = 240;
        kFrames = 30;
        kRate = 10;
        kPaletteChangeBefore = -1;
    }
    std::vector<Bytes> frames;
    for (int i = 0; i < kFrames; ++i) frames.push_back(picture(i));
    const Bytes& frame = frames.front();

    Bytes avih;
    u32(avih, 1'000'000 / kRate);          // microseconds per frame
    u32(avih, static_cast<std::uint32_t>(frame.size() * kRate));
    u32(avih, 0);                          // padding granularity
    u32(avih, 0x10);                       // has an index
    u32(avih, kFrames);
    u32(avih, 0);                          // initial frames
    u32(avih, numbered ? 2 : 1);           // streams
    u32(avih, static_cast<std::uint32_t>(frame.size()));
    u32(avih, kWidth);
    u32(avih, kHeight);
    for (int i = 0; i < 4; ++i) u32(avih, 0);

    Bytes strh;
    fourcc(strh, "vids");
    fourcc(strh, "mrle");
    u32(strh, 0x00010000);  // the palette changes
    u16(strh, 0);
    u16(strh, 0);
    u32(strh, 0);  // initial frames
    u32(strh, 1);  // scale
    u32(strh, kRate);
    u32(strh, 0);  // start
    u32(strh, kFrames);
    u32(strh, static_cast<std::uint32_t>(frame.size()));
    u32(strh, 0xFFFFFFFF);  // quality
    u32(strh, 0);           // sample size
    u16(strh, 0);
    u16(strh, 0);
    u16(strh, kWidth);
    u16(strh, kHeight);

    Bytes strf;
    u32(strf, 40);
    u32(strf, kWidth);
    u32(strf, kHeight);  // positive: bottom-up
    u16(strf, 1);
    u16(strf, 8);
    u32(strf, 1);  // BI_RLE8
    u32(strf, static_cast<std::uint32_t>(frame.size()));
    u32(strf, 0);
    u32(strf, 0);
    u32(strf, 256);
    u32(strf, 0);
    const std::uint8_t shapes[][3] = {{0, 0, 0}, {0, 255, 0}, {255, 0, 0}, {0, 0, 255}};
    const std::uint8_t bars[][3] = {{16, 16, 16}, {235, 235, 235}, {128, 128, 128}, {0, 0, 255}};
    const auto& palette = numbered ? bars : shapes;
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* c = i < 4 ? palette[i] : palette[0];
        u8(strf, c[2]);  // blue, green, red, reserved
        u8(strf, c[1]);
        u8(strf, c[0]);
        u8(strf, 0);
    }

    Bytes change;
    u8(change, 2);  // first entry
    u8(change, 1);  // entries
    u16(change, 0);
    u8(change, 255);  // red, green, blue, flags
    u8(change, 255);
    u8(change, 0);
    u8(change, 0);

    Bytes movi;
    Bytes index;
    const auto add = [&](std::string_view id, const Bytes& data, std::uint32_t flags) {
        u32(index, 0);
        index.resize(index.size() - 4);
        fourcc(index, id);
        u32(index, flags);
        u32(index, static_cast<std::uint32_t>(4 + movi.size()));  // from the "movi" type
        u32(index, static_cast<std::uint32_t>(data.size()));
        append(movi, chunk(id, data));
    };
    for (int i = 0; i < kFrames; ++i) {
        if (numbered) add("01wb", sound(i), 0x10);
        if (i == kPaletteChangeBefore) add("00pc", change, 0x100);  // no time of its own
        add("00dc", frames[static_cast<std::size_t>(i)], 0x10);    // key frame
    }

    const auto soundSamples = static_cast<std::uint32_t>(kFrames * kSoundRate / kRate);
    Bytes soundHeader;
    fourcc(soundHeader, "auds");
    u32(soundHeader, 0);  // handler
    u32(soundHeader, 0);  // flags
    u16(soundHeader, 0);
    u16(soundHeader, 0);
    u32(soundHeader, 0);  // initial frames
    u32(soundHeader, 1);  // scale
    u32(soundHeader, kSoundRate);
    u32(soundHeader, 0);  // start
    u32(soundHeader, soundSamples);
    u32(soundHeader, static_cast<std::uint32_t>(kSoundRate / kRate + 1));
    u32(soundHeader, 0xFFFFFFFF);  // quality
    u32(soundHeader, 1);           // sample size
    for (int i = 0; i < 4; ++i) u16(soundHeader, 0);
    Bytes soundFormat;
    u16(soundFormat, 1);  // PCM
    u16(soundFormat, 1);  // mono
    u32(soundFormat, kSoundRate);
    u32(soundFormat, kSoundRate);  // bytes a second
    u16(soundFormat, 1);           // block size
    u16(soundFormat, 8);           // bits
    u16(soundFormat, 0);           // no extension

    Bytes body;
    fourcc(body, "AVI ");
    append(body, list("hdrl", [&] {
        Bytes h = chunk("avih", avih);
        append(h, list("strl", [&] {
            Bytes s = chunk("strh", strh);
            append(s, chunk("strf", strf));
            return s;
        }()));
        if (numbered)
            append(h, list("strl", [&] {
                Bytes s = chunk("strh", soundHeader);
                append(s, chunk("strf", soundFormat));
                return s;
            }()));
        return h;
    }()));
    append(body, list("movi", movi));
    append(body, chunk("idx1", index));
    const Bytes file = chunk("RIFF", body);

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return out ? 0 : 1;
}
