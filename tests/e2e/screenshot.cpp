/*
 * Turns ImageMagick's picture of the X screen into an image in memory and writes such images back
 * in the same format. A screenshot runs `import` as a child with DISPLAY set, collects its output
 * as one string and hands that to the parser. The parser moves a single position through the
 * bytes: two for the magic, three header numbers, one separator, then the samples. A failed child
 * or an unusable picture ends in std::runtime_error.
 */
#include "tests/e2e/screenshot.h"

#include <cctype>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include "tests/e2e/child_process.h"

namespace e2e {
namespace {

// The next header number of a PPM, after white space and comments.
int headerNumber(const std::string& bytes, std::size_t& at) {
    // White space and comments may alternate, so after a comment the loop starts again with white
    // space.
    for (;;) {
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        if (at < bytes.size() && bytes[at] == '#') {
            while (at < bytes.size() && bytes[at] != '\n') ++at;
            continue;
        }
        break;
    }
    long value = 0;
    std::size_t digits = 0;
    // Reading stops at the seventh digit, which is refused below: 999999 is the largest number
    // accepted, and the value cannot overflow.
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])) && digits < 7) {
        value = value * 10 + (bytes[at] - '0');
        ++at;
        ++digits;
    }
    if (digits == 0 || digits == 7) throw std::runtime_error("not a PPM picture: bad header");
    return static_cast<int>(value);
}

}  // namespace

platform::Image parsePpm(const std::string& bytes) {
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') throw std::runtime_error("not a binary PPM picture");
    std::size_t at = 2;
    const int width = headerNumber(bytes, at);
    const int height = headerNumber(bytes, at);
    const int maximum = headerNumber(bytes, at);
    if (width <= 0 || height <= 0 || maximum != 255) throw std::runtime_error("unsupported PPM picture");
    // Skipping more than one byte would eat samples, since a sample may itself equal a white-space
    // code.
    ++at;  // the one white-space byte before the samples
    // Widened before multiplying, as the product of two large sizes would overflow an int.
    const std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    // The first test keeps the unsigned subtraction from wrapping when the header ends the string.
    // Bytes beyond the last sample are ignored.
    if (bytes.size() < at || bytes.size() - at < need) throw std::runtime_error("PPM picture cut short");
    platform::Image image(width, height);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    for (auto& pixel : image.pixels()) {
        pixel = platform::rgb(p[0], p[1], p[2]);
        p += 3;
    }
    return image;
}

platform::Image takeScreenshot(const std::string& display) {
    ChildOptions options;
    options.environment["DISPLAY"] = display;
    std::string bytes;
    // `-depth 8` gives the maximum of 255 that parsePpm demands, and `ppm:-` sends the picture to
    // standard output.
    const int status = runToEnd({"import", "-window", "root", "-depth", "8", "ppm:-"}, options,
                                std::chrono::seconds(60), &bytes);
    if (status != 0) throw std::runtime_error("import -window root failed with status " + std::to_string(status));
    return parsePpm(bytes);
}

void savePpm(const platform::Image& image, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << image.width() << ' ' << image.height() << "\n255\n";
    for (const platform::Pixel p : image.pixels()) {
        const char rgb[3] = {static_cast<char>(platform::redOf(p)), static_cast<char>(platform::greenOf(p)),
                             static_cast<char>(platform::blueOf(p))};
        out.write(rgb, 3);
    }
}

}  // namespace e2e
