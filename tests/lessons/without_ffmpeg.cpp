// With WIRSK_TEST_WITHOUT_FFMPEG set, the lesson tests play as if FFmpeg's
// libraries were not installed: the media engine is told not to use them
// before the first test runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/video/media_opener.h"

namespace {

class WithoutFfmpeg : public ::testing::Environment {
public:
    void SetUp() override { platform::video::setFfmpegAllowed(false); }
};

[[maybe_unused]] ::testing::Environment* const withoutFfmpeg =
    std::getenv("WIRSK_TEST_WITHOUT_FFMPEG") ? ::testing::AddGlobalTestEnvironment(new WithoutFfmpeg) : nullptr;

}  // namespace
