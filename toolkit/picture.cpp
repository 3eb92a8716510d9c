#include "toolkit/picture.h"

#include "platform/error.h"
#include "platform/files/media_folder.h"
#include "platform/graphics/picture_decoder.h"
#include "toolkit/media_file_error.h"

namespace toolkit {

Picture Picture::fromPng(std::span<const std::byte> png) { return Picture(platform::decodePng(png)); }

Picture Picture::fromFile(std::string_view windowsPath) {
    const auto path = platform::files::resolve(windowsPath);
    if (!path) throw missingMediaFile(windowsPath);
    try {
        return Picture(platform::loadPictureFile(*path));
    } catch (const platform::Error& e) {
        throw unusableMediaFile(windowsPath, *path, e);
    }
}

const platform::Image& Picture::image() const {
    static const platform::Image none;
    return image_ ? *image_ : none;
}

}  // namespace toolkit
