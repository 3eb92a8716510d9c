#include "toolkit/picture.h"

#include "platform/error.h"
#include "platform/files/media_folder.h"
#include "platform/graphics/picture_decoder.h"
#include "platform/text/cp1250.h"

namespace toolkit {

Picture Picture::fromPng(std::span<const std::byte> png) { return Picture(platform::decodePng(png)); }

Picture Picture::fromFile(std::string_view windowsPath) {
    const auto path = platform::files::resolve(windowsPath);
    if (!path) throw platform::Error("Nie można otworzyć pliku „" + platform::cp1250ToUtf8(windowsPath) + "”: nie ma takiego pliku.");
    return Picture(platform::loadPictureFile(*path));
}

const platform::Image& Picture::image() const {
    static const platform::Image none;
    return image_ ? *image_ : none;
}

}  // namespace toolkit
