// A lesson in a format only FFmpeg's libraries decode, in the page (which is
// built without them): the standard error report names the file and the
// format and sends nobody to install what the page cannot use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/audio/mixer.h"
#include "platform/error.h"
#include "platform/video/pipeline.h"
#include "tests/video/avi_builder.h"

namespace {

using namespace video_test;

TEST(WebMediaErrors, AFormatOnlyFfmpegDecodesIsNamedWithoutAnInstallCommand) {
    Bytes format = bitmapFormat(4, 2, 24);
    const std::string_view mpeg4 = "XVID";
    std::copy(mpeg4.begin(), mpeg4.end(), format.begin() + 16);  // the compression
    const StreamSpec pictures{"vids", 1, 10, 1, format};
    const std::filesystem::path path =
        std::filesystem::path(testing::TempDir()) / ("mpeg4_" + std::to_string(::getpid()) + ".avi");
    writeFile(path, riff("AVI ", headerList({pictures}) + list("movi", chunk("00dc", filled(24, 1)))));
    platform::audio::Mixer mixer;
    try {
        platform::video::Pipeline pipeline(path, mixer, false, true);
        FAIL() << "an MPEG-4 clip opened";
    } catch (const platform::Error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        EXPECT_NE(message.find("MPEG-4"), std::string::npos) << message;
        EXPECT_NE(message.find("ta wersja programu nie odtwarza"), std::string::npos) << message;
        EXPECT_EQ(message.find("apt"), std::string::npos) << message;
    }
    std::filesystem::remove(path);
}

}  // namespace
