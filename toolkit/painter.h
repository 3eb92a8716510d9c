#pragma once
// Drawing on the composed desktop from a control's point of view: coordinates
// are the control's own, and nothing is drawn outside the clip rectangle.
#include "platform/desktop/picture_offer.h"
#include "platform/graphics/image.h"

namespace toolkit {

class Painter {
public:
    // With `offer`, the display takes pictures straight (see platform::desktop::PictureOffer).
    Painter(platform::Image& target, platform::Point origin, platform::Rect clip,
            platform::desktop::PictureOffer* offer = nullptr)
        : target_(target), origin_(origin), clip_(clip), offer_(offer) {}

    platform::Image& target() { return target_; }
    platform::Point origin() const { return origin_; }
    platform::Rect clip() const { return clip_; }
    platform::desktop::PictureOffer* pictureOffer() const { return offer_; }
    platform::Rect toTarget(platform::Rect local) const { return local.translated(origin_.x, origin_.y); }

    // A painter for a part of this one: origin moved to `local`'s corner, clip narrowed to it.
    Painter sub(platform::Rect local) const {
        return Painter(target_, {origin_.x + local.left, origin_.y + local.top}, clip_.intersected(toTarget(local)),
                       offer_);
    }

    void fill(platform::Rect local, platform::Pixel color) { target_.fill(toTarget(local).intersected(clip_), color); }
    void maskFill(platform::Rect local, platform::Pixel color) {
        target_.maskFill(toTarget(local).intersected(clip_), color);
    }
    void draw(const platform::Image& image, platform::Point at, bool blend = true) {
        target_.draw(image, {origin_.x + at.x, origin_.y + at.y}, clip_, blend);
    }
    void drawStretched(const platform::Image& image, platform::Rect local, bool blend = true) {
        target_.drawStretched(image, toTarget(local), clip_, blend);
    }
    // One pixel, if it lies inside the clip.
    void plot(int x, int y, platform::Pixel color) {
        const platform::Point p{origin_.x + x, origin_.y + y};
        if (clip_.contains(p)) target_.at(p.x, p.y) = color;
    }

private:
    platform::Image& target_;
    platform::Point origin_;
    platform::Rect clip_;
    platform::desktop::PictureOffer* offer_;
};

}  // namespace toolkit
