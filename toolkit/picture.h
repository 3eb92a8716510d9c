#pragma once
// A picture that a picture control shows: an image shared by value semantics
// (assigning a picture keeps its own copy of what it was given).
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "platform/graphics/image.h"

namespace toolkit {

class Picture {
public:
    Picture() = default;
    explicit Picture(platform::Image image) : image_(std::make_shared<const platform::Image>(std::move(image))) {}

    // An embedded PNG picture.
    static Picture fromPng(std::span<const std::byte> png);
    // A Windows bitmap by its path, as the course names files (the media
    // folder's Windows path). Throws platform::Error with the user's message.
    static Picture fromFile(std::string_view windowsPath);

    bool empty() const { return !image_ || image_->empty(); }
    int width() const { return image_ ? image_->width() : 0; }
    int height() const { return image_ ? image_->height() : 0; }
    const platform::Image& image() const;

private:
    std::shared_ptr<const platform::Image> image_;
};

}  // namespace toolkit
