#include "toolkit/picture.h"

#include <map>
#include <utility>

#include "platform/error.h"
#include "platform/graphics/picture_decoder.h"
#include "toolkit/media_file_error.h"

namespace toolkit {

// One record per embedded PNG, for as long as a picture of it exists: the
// bytes, the size its header gives, and its pixels while any picture holds them.
struct Picture::Embedded {
    std::span<const std::byte> png;
    int width = 0;
    int height = 0;
    std::weak_ptr<const platform::Image> pixels;
};

Picture Picture::fromPng(std::span<const std::byte> png) {
    // Embedded pictures are told apart by where their bytes lie: a screen
    // made again (a lesson opened anew) finds the record of the one before.
    // GUI thread only.
    static std::map<std::pair<const std::byte*, std::size_t>, std::weak_ptr<Embedded>> records;
    auto& entry = records[{png.data(), png.size()}];
    Picture picture;
    picture.embedded_ = entry.lock();
    if (!picture.embedded_) {
        const platform::PictureSize size = platform::pngSize(png);
        picture.embedded_ = std::make_shared<Embedded>(Embedded{png, size.width, size.height, {}});
        entry = picture.embedded_;
    }
    return picture;
}

Picture Picture::fromFile(std::string_view windowsPath) {
    const std::filesystem::path path = readableMediaFile(windowsPath);
    try {
        return Picture(platform::loadPictureFile(path));
    } catch (const platform::Error& e) {
        throw unusableMediaFile(windowsPath, path, e);
    }
}

int Picture::width() const {
    if (embedded_) return embedded_->width;
    return image_ ? image_->width() : 0;
}

int Picture::height() const {
    if (embedded_) return embedded_->height;
    return image_ ? image_->height() : 0;
}

const platform::Image& Picture::image() const {
    static const platform::Image none;
    if (!image_ && embedded_) {
        image_ = embedded_->pixels.lock();
        if (!image_) {
            // The structure was checked when the picture was made; a picture
            // that still fails draws nothing rather than failing the paint.
            try {
                image_ = std::make_shared<const platform::Image>(platform::decodePng(embedded_->png));
            } catch (const platform::Error&) {
                image_ = std::make_shared<const platform::Image>();
            }
            embedded_->pixels = image_;
        }
    }
    return image_ ? *image_ : none;
}

void Picture::releasePixels() const {
    if (embedded_) image_.reset();
}

}  // namespace toolkit
