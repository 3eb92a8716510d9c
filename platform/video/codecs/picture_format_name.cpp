// Names of picture formats in words, for the messages about a format the
// program does not decode.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/video/codecs/video_codec.h"

namespace platform::video::codecs {

namespace {

// Codes must be four characters plus one space, because the lookup steps by five; a shorter one
// would misalign those after it.
struct KnownFormat {
    std::string_view codes;  // FourCCs in upper case, separated by spaces
    std::string_view name;
};

constexpr std::array kKnown{
    KnownFormat{"IV31 IV32", "Indeo 3"},
    KnownFormat{"IV41", "Indeo 4"},
    KnownFormat{"IV50", "Indeo 5"},
    KnownFormat{"DIVX DX50 XVID FMP4 MP4V M4S2 MP4S DIV4 DIV5 DIV6 3IV2", "MPEG-4 (DivX/Xvid)"},
    KnownFormat{"DIV3 MP43 DIV1 DIV2 MP42 MPG4", "Microsoft MPEG-4"},
    KnownFormat{"MJPG AVRN LJPG JPGL", "Motion JPEG"},
    KnownFormat{"H264 X264 AVC1 DAVC", "H.264"},
    KnownFormat{"HEVC H265 HVC1", "H.265"},
    KnownFormat{"MPG1 MPG2 MPEG PIM1", "MPEG-1/2"},
    KnownFormat{"WMV1 WMV2 WMV3 WVC1", "Windows Media Video"},
    KnownFormat{"VP30 VP31 VP50 VP60 VP61 VP62 VP70 VP80", "On2 VP"},
    KnownFormat{"TSCC", "TechSmith"},
    KnownFormat{"RT21", "Indeo 2"},
    KnownFormat{"YVU9", "Indeo YVU9"},
    KnownFormat{"SVQ1 SVQ3", "Sorenson Video"},
    KnownFormat{"CVID", "Cinepak"},
    KnownFormat{"CRAM MSVC WHAM", "Microsoft Video 1"},
    KnownFormat{"MRLE", "Microsoft RLE"},
    KnownFormat{"ULTI", "IBM UltiMotion"},
    KnownFormat{"QPEG Q1.0 Q1.1", "Q-team QPEG"},
    KnownFormat{"VCR1", "ATI VCR1"},
    KnownFormat{"DUCK", "Duck TrueMotion"},
    KnownFormat{"AASC", "Autodesk Animator"},
    KnownFormat{"YUY2 UYVY YV12 I420 IYUV", "YUV"},
};

}  // namespace

// Small numeric values are settled first, since their bytes are not printable and would otherwise
// come out as hex. Larger values are read as a FourCC, matched without regard to case, and
// returned as text when unknown.
std::string pictureFormatName(std::uint32_t compression) {
    switch (compression) {
        case 0: return "RGB";
        case 1: return "Microsoft RLE 8";
        case 2: return "Microsoft RLE 4";
        case 3: return "RGB (bit fields)";
        case 4: return "JPEG";
        case 5: return "PNG";
        default: break;
    }
    std::string code(4, ' ');
    bool printable = true;
    for (int i = 0; i < 4; ++i) {
        // The lowest byte is the first character: 0x44495643 gives 43, 56, 49, 44, which is
        // "CVID".
        const auto c = static_cast<unsigned char>(compression >> (8 * i));
        // One byte outside printable ASCII is enough to make the whole value show as hex, so no
        // control characters reach a message.
        printable = printable && c >= 0x20 && c < 0x7F;
        code[static_cast<std::size_t>(i)] = static_cast<char>(c);
    }
    if (!printable) {
        // Ten characters and the terminator fit; 6 gives "0x00000006".
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", compression);
        return hex;
    }
    // Only this copy is folded, so an unknown code is reported in its own case.
    std::string upper = code;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const KnownFormat& known : kKnown) {
        // "IV31 IV32" is nine characters long, so `at` takes 0 and 5 and then stops.
        for (std::size_t at = 0; at < known.codes.size(); at += 5) {
            if (known.codes.substr(at, 4) == upper) return std::string(known.name);
        }
    }
    // Trailing spaces of a short code carry no meaning.
    while (!code.empty() && code.back() == ' ') code.pop_back();
    // Four spaces pass as printable but strip to nothing, so their hex value stands in for an
    // empty name.
    return code.empty() ? "0x20202020" : code;
}

}  // namespace platform::video::codecs
