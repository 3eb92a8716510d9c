// Feeds arbitrary bytes to the picture entry a picture file goes through
// (bitmaps of every header, depth and run-length kind, and PNG): each input
// must decode to a picture inside the limits or be refused with
// platform::Error, in bounded time, without reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

#include "platform/error.h"
#include "platform/graphics/bmp_header.h"
#include "platform/graphics/picture_decoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The warnings the decoders write on damaged chunks would fill the
    // fuzzer's output: the C stream goes elsewhere, while the sanitizers and
    // libFuzzer keep writing to the descriptor.
    if (FILE* quiet = std::fopen("/dev/null", "w")) stderr = quiet;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const platform::Image image =
            platform::decodePicture(std::as_bytes(std::span<const std::uint8_t>(data, size)), "fuzz");
        if (image.empty() || image.width() > platform::bmp::kMaxSide || image.height() > platform::bmp::kMaxSide ||
            static_cast<std::int64_t>(image.width()) * image.height() > platform::bmp::kMaxPixels)
            __builtin_trap();
    } catch (const platform::Error&) {
    }
    return 0;
}
