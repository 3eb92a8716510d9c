#include "toolkit/picture.h"

#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "platform/error.h"
#include "platform/files/media_folder.h"
#include "platform/graphics/picture_decoder.h"
#include "toolkit/media_file_error.h"

namespace toolkit {

Picture Picture::fromPng(std::span<const std::byte> png) {
    // A picture is decoded once and shared by every screen that shows it for
    // as long as one does: screens made again (a lesson opened anew) take the
    // same pixels. Pictures are told apart by their bytes. GUI thread only.
    static std::map<std::pair<std::size_t, std::size_t>, std::weak_ptr<const platform::Image>> shared;
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    auto& entry = shared[{png.size(), std::hash<std::string_view>{}(bytes)}];
    Picture picture;
    picture.image_ = entry.lock();
    if (!picture.image_) {
        picture = Picture(platform::decodePng(png));
        entry = picture.image_;
    }
    return picture;
}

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
