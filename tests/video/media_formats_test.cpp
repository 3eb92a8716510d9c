// Each legacy picture and sound format decodes: the picture at its size with
// its regions in their colours (the right way up), the sound as its tone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
};

void PrintTo(const Clip& c, std::ostream* os) { *os << c.name; }

// Lossy codecs (Cinepak, Video-1 in 15 bits, MPEG-4) keep colours only roughly.
void expectColour(Pixel actual, Pixel expected, const char* where) {
    constexpr int kTolerance = 48;
    const auto near = [](int a, int b) { return std::abs(a - b) <= kTolerance; };
    EXPECT_TRUE(near(platform::redOf(actual), platform::redOf(expected)) &&
                near(platform::greenOf(actual), platform::greenOf(expected)) &&
                near(platform::blueOf(actual), platform::blueOf(expected)) && platform::alphaOf(actual) == 255)
        << where << ": 0x" << std::hex << actual << ", expected about 0x" << expected;
}

class LegacyFormat : public testing::TestWithParam<Clip> {};

TEST_P(LegacyFormat, DecodesPicturesAndSound) {
    const Clip& c = GetParam();
    VirtualTime t;
    Media media = t.open(c.name);
    EXPECT_EQ(media.hasVideo(), c.video);
    EXPECT_EQ(media.hasAudio(), c.sound);
    EXPECT_NEAR(std::chrono::duration<double>(media.length()).count(), 1.0, 0.1);

    media.play();
    std::vector<std::int16_t> heard;
    while (media.mode() == Mode::playing && t.now() < 3s) {
        const auto more = t.advance(100ms);
        heard.insert(heard.end(), more.begin(), more.end());
        if (c.video && t.now() == 500ms) {
            const platform::Image& picture = media.frame();
            ASSERT_EQ(picture.width(), 160);
            ASSERT_EQ(picture.height(), 120);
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
        EXPECT_GT(video_test::rms(heard), 0.2);
        EXPECT_NEAR(video_test::toneFrequency(heard), 440.0, 15.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, LegacyFormat,
                         testing::Values(Clip{"cinepak_pcm8.avi", true, true}, Clip{"msvideo1_ima.avi", true, true},
                                         Clip{"mpeg4_msadpcm.avi", true, true}, Clip{"mpeg4_pcm16.avi", true, true},
                                         Clip{"msrle.avi", true, false}, Clip{"pcm8.wav", false, true},
                                         Clip{"pcm16_stereo.wav", false, true}, Clip{"ima_adpcm.wav", false, true},
                                         Clip{"ms_adpcm.wav", false, true}),
                         [](const testing::TestParamInfo<Clip>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The palette of a palettised clip changes between pictures: the new colours
// show from the picture after the change.
TEST(LegacyFormat, PaletteChangesTakeEffect) {
    VirtualTime t;
    Time now{0};
    Media media(video_test::clip("msrle.avi"), t.mixer(), [&] { return now; }, {.deterministic = true});
    media.play();
    EXPECT_EQ(media.frame().at(120, 30), platform::colors::red);
    now = 500ms;
    EXPECT_EQ(media.frame().at(120, 30), platform::colors::red);
    now = 650ms;
    EXPECT_EQ(media.frame().at(120, 30), platform::colors::yellow);
    EXPECT_EQ(media.frame().at(40, 30), platform::rgb(0, 255, 0));
    EXPECT_EQ(media.frame().at(80, 90), platform::colors::blue);
}

}  // namespace
