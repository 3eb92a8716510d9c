#pragma once
// Screenshots of the whole X screen, taken with ImageMagick's
// `import -window root`, as images of 0xAARRGGBB pixels.
#include <filesystem>
#include <string>

#include "platform/graphics/image.h"

namespace e2e {

// The screen of `display` now; throws std::runtime_error when import fails.
platform::Image takeScreenshot(const std::string& display);

// Reads a binary PPM (P6, 8 bits a channel); throws std::runtime_error on anything else.
platform::Image parsePpm(const std::string& bytes);

// Writes `image` as a binary PPM, for looking at after a failed test.
void savePpm(const platform::Image& image, const std::filesystem::path& file);

}  // namespace e2e
