#pragma once
// A picture that a picture control shows: an image shared by value semantics
// (assigning a picture keeps its own copy of what it was given).
//
// An embedded PNG picture is decoded when it is first painted, not when it is
// made, and its pixels are shared by every picture of the same PNG that holds
// them; a control lets its picture's pixels go when its screen is hidden, and
// once no picture holds them they are freed, to be decoded again when a
// screen shows them. A picture made from an image keeps that image.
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

    // An embedded PNG picture: `png` lies in the program's own data, which
    // lasts as long as the program. Its structure is checked now (throws
    // platform::Error as decodePng does); its pixels are decoded when needed.
    static Picture fromPng(std::span<const std::byte> png);
    // A Windows bitmap by its path, as the course names files (the media
    // folder's Windows path). Throws platform::Error with the user's message.
    static Picture fromFile(std::string_view windowsPath);

    bool empty() const { return width() <= 0 || height() <= 0; }
    int width() const;
    int height() const;
    // The pixels, decoded first where they are not held.
    const platform::Image& image() const;

    // True while this picture holds its pixels.
    bool holdsPixels() const { return image_ != nullptr; }
    // Lets the pixels go where they can be decoded again (an embedded PNG);
    // the next image() takes them from another picture or decodes them anew.
    void releasePixels() const;

private:
    struct Embedded;
    std::shared_ptr<Embedded> embedded_;                    // an embedded PNG's bytes and size
    mutable std::shared_ptr<const platform::Image> image_;  // the pixels while held
};

}  // namespace toolkit
