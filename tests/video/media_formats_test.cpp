// Each legacy picture and sound format decodes: the picture at its size with
// its regions in their colours (the right way up), the sound as its tone.
// Our own formats play with FFmpeg's libraries out of the question; MPEG-4
// plays through them, and without them is refused naming the format and the
// packages that play it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "avi_builder.h"
#include "platform/error.h"
#include "platform/video/media.h"
#include "virtual_time.h"

namespace {

using namespace std::chrono_literals;
using platform::Pixel;
using platform::video::Media;
using platform::video::Mode;
using platform::Duration;
using platform::Time;
using video_test::VirtualTime;

struct Clip {
    std::string name;
    bool video;
    bool sound;
    bool ours = true;  // decoded by our own engine, FFmpeg's libraries not needed
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Clip.
// Without it, a failing parameter would be printed as raw bytes.
void PrintTo(const Clip& c, std::ostream* os) { *os << c.name; }

// Lossy codecs (Cinepak, Video-1 in 15 bits, MPEG-4) keep colours only roughly.
void expectColour(Pixel actual, Pixel expected, const char* where) {
    // The tolerance applies to each channel separately: for pure green, red and blue may reach 48
    // and green may fall to 207. Alpha has no tolerance and must be 255.
    constexpr int kTolerance = 48;
    const auto near = [](int a, int b) { return std::abs(a - b) <= kTolerance; };
    EXPECT_TRUE(near(platform::redOf(actual), platform::redOf(expected)) &&
                near(platform::greenOf(actual), platform::greenOf(expected)) &&
                near(platform::blueOf(actual), platform::blueOf(expected)) && platform::alphaOf(actual) == 255)
        << where << ": 0x" << std::hex << actual << ", expected about 0x" << expected;
}

// The parameterised tests are registered as Clips/LegacyFormat, so the plain tests below can use
// the name LegacyFormat without a clash.
class LegacyFormat : public testing::TestWithParam<Clip> {};

TEST_P(LegacyFormat, DecodesPicturesAndSound) {
    const Clip& c = GetParam();
    VirtualTime t;
    // FFmpeg is switched off for the clips our engine decodes. Otherwise it could step in and hide
    // a decoder of ours that fails.
    Media media(video_test::clip(c.name), t.mixer(), t.clock(), {.deterministic = true, .ffmpeg = !c.ours});
    EXPECT_EQ(media.hasVideo(), c.video);
    EXPECT_EQ(media.hasAudio(), c.sound);
    EXPECT_NEAR(std::chrono::duration<double>(media.length()).count(), 1.0, 0.1);

    media.play();
    std::vector<std::int16_t> heard;
    // The limit of 3 s leaves ample room for clips of about one second. One that never ends leaves
    // the loop still playing and fails the mode check after it.
    while (media.mode() == Mode::playing && t.now() < 3s) {
        // Each step returns the sound mixed during it; the pieces are joined so that loudness and
        // tone are measured over the whole clip.
        const auto more = t.advance(100ms);
        heard.insert(heard.end(), more.begin(), more.end());
        // The comparison is exact, so the step must land on 500 ms. With steps of 200 ms the time
        // would go from 400 to 600 and the colours would go unchecked without any failure.
        if (c.video && t.now() == 500ms) {
            const platform::Image& picture = media.frame();
            // The size is asserted, not just expected, so that a picture of the wrong size ends
            // the test before pixels outside it are read.
            ASSERT_EQ(picture.width(), 160);
            ASSERT_EQ(picture.height(), 120);
            // The points are the centres of the three regions: the top quarters are 80 x 60 and
            // the bottom half starts at row 60. An upside-down picture would show blue at row 30.
            // The palette change in msrle.avi comes after this moment, so its top right is still
            // red.
            expectColour(picture.at(40, 30), platform::rgb(0, 255, 0), "top left");
            expectColour(picture.at(120, 30), platform::rgb(255, 0, 0), "top right");
            expectColour(picture.at(80, 90), platform::rgb(0, 0, 255), "bottom");
        }
    }
    EXPECT_EQ(media.mode(), Mode::stopped);
    if (c.video) {
        EXPECT_EQ(media.width(), 160);
        EXPECT_EQ(media.height(), 120);
    } else {
        EXPECT_TRUE(media.frame().empty());
    }
    if (c.sound) {
        // The loudness check rules out silence, for which a frequency means nothing. The tone may
        // lie between 425 and 455 Hz; sound played at half or double its rate would give 220 or
        // 880 Hz and fail.
        EXPECT_GT(video_test::rms(heard), 0.2);
        EXPECT_NEAR(video_test::toneFrequency(heard), 440.0, 15.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, LegacyFormat,
                         testing::Values(Clip{"cinepak_pcm8.avi", true, true}, Clip{"msvideo1_ima.avi", true, true},
                                         Clip{"msvideo1_msadpcm.avi", true, true},
                                         Clip{"dib24_ima_stereo.avi", true, true},
                                         Clip{"msvideo1_pcm16.avi", true, true},
                                         Clip{"mpeg4_pcm16.avi", true, true, false},
                                         Clip{"msrle.avi", true, false}, Clip{"pcm8.wav", false, true},
                                         Clip{"pcm16_stereo.wav", false, true}, Clip{"ima_adpcm.wav", false, true},
                                         Clip{"ms_adpcm.wav", false, true}),
                         [](const testing::TestParamInfo<Clip>& info) {
                             std::string name = info.param.name;
                             // GoogleTest does not accept a dot in a parameter's name, so
                             // "msrle.avi" becomes "msrle_avi". Names must stay distinct after the
                             // replacement. The cast is needed because isalnum is undefined for
                             // negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(LegacyFormat, WithoutFfmpegAFormatOnlyItDecodesIsNamedWithThePackagesThatPlayIt) {
    VirtualTime t;
    try {
        Media media(video_test::clip("mpeg4_pcm16.avi"), t.mixer(), t.clock(), {.deterministic = true, .ffmpeg = false});
        // Reached only if the constructor does not throw. Without it, a clip that opened would
        // pass the test, as the message is compared only in the handler.
        ADD_FAILURE() << "MPEG-4 opened without FFmpeg";
    } catch (const platform::Error& e) {
        // The whole text is compared, package names included, so a change to the wording or the
        // packages must be made here and in the MP3 test below.
        EXPECT_EQ(std::string(e.what()), "Nie można otworzyć pliku „" + video_test::clip("mpeg4_pcm16.avi").string() +
                                             "”: plik jest zapisany w formacie MPEG-4 (DivX/Xvid), który program "
                                             "odtwarza za pomocą bibliotek FFmpeg, a tych nie zainstalowano. Można je "
                                             "zainstalować poleceniem „sudo apt install libavcodec59 libavformat59 "
                                             "libswscale6 libswresample4”.");
    }
}

// A sound format only FFmpeg's libraries decode is named the same way, beside
// pictures of ours.
TEST(LegacyFormat, WithoutFfmpegASoundFormatOnlyItDecodesIsNamed) {
    using namespace video_test;
    Bytes mp3 = pcmFormat(2, 44100, 16);
    // The format tag is the first field, stored low byte first, so this one byte turns PCM (1)
    // into MP3 (0x55). The other fields keep their PCM values.
    mp3[0] = 0x55;
    const StreamSpec video{"vids", 1, 10, 1, bitmapFormat(4, 2, 24)};
    const StreamSpec sound{"auds", 1152, 44100, 1, mp3};
    const std::filesystem::path path =
        std::filesystem::path(testing::TempDir()) / ("mp3_sound_" + std::to_string(::getpid()) + ".avi");
    // The digits in the chunk names are stream numbers and follow the order given to headerList:
    // 00 is the picture, 01 the sound. A picture of 4 x 2 at 24 bits takes 2 rows of 12 bytes,
    // hence 24. The sound is all zeros, so the format can be recognised only from the header.
    writeFile(path, riff("AVI ", headerList({video, sound}) +
                                     list("movi", chunk("00db", filled(24, 0)) + chunk("01wb", filled(100, 0)))));
    VirtualTime t;
    try {
        Media media(path, t.mixer(), t.clock(), {.deterministic = true, .ffmpeg = false});
        ADD_FAILURE() << "MP3 opened without FFmpeg";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Nie można otworzyć pliku „" + path.string() +
                                             "”: plik jest zapisany w formacie MP3, który program odtwarza za pomocą "
                                             "bibliotek FFmpeg, a tych nie zainstalowano. Można je zainstalować "
                                             "poleceniem „sudo apt install libavcodec59 libavformat59 libswscale6 "
                                             "libswresample4”.");
    }
    // The failures recorded above do not end the test, so the file is removed after them as well.
    std::filesystem::remove(path);
}

// The palette of a palettised clip changes between pictures: the new colours
// show from the picture after the change.
TEST(LegacyFormat, PaletteChangesTakeEffect) {
    VirtualTime t;
    Time now{0};
    // The clock reads a local variable, so the test can jump straight to a chosen moment without
    // stepping the mixer. The variable is captured by reference and must be declared before the
    // player, to outlive it.
    Media media(video_test::clip("msrle.avi"), t.mixer(), [&] { return now; }, {.deterministic = true, .ffmpeg = false});
    media.play();
    EXPECT_EQ(media.frame().at(120, 30), platform::colors::red);
    now = 500ms;
    EXPECT_EQ(media.frame().at(120, 30), platform::colors::red);
    // At five pictures a second each lasts 200 ms: 500 ms falls in the third picture and 650 ms in
    // the fourth, the first with the new palette. Only one entry changes, so green and blue must
    // stay as they were.
    now = 650ms;
    EXPECT_EQ(media.frame().at(120, 30), platform::colors::yellow);
    EXPECT_EQ(media.frame().at(40, 30), platform::rgb(0, 255, 0));
    EXPECT_EQ(media.frame().at(80, 90), platform::colors::blue);
}

}  // namespace
