// Composition paints each desktop pixel once where it can: windows beneath an
// opaque window are not asked to paint what it covers, the black ground is
// filled only where no window lies, and a panel's picture is written over
// nothing else. What the desktop shows stays what painting every window from
// the bottom up would show.
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/graphics/image.h"

namespace {

using platform::Image;
using platform::Pixel;
using platform::Rect;

// A window of one colour that notes every clip it was asked to paint.
class Plain final : public platform::desktop::Window {
public:
    Plain(Rect frame, Pixel color, bool opaque) : frame_(frame), color_(color), opaque_(opaque) {}
    Rect frame() const override { return frame_; }
    bool isShown() const override { return true; }
    void composeInto(Image& desktop, Rect clip, platform::desktop::PictureOffer*) override {
        painted.push_back(clip);
        // A see-through window paints every other column only.
        for (int y = clip.top; y < clip.bottom(); ++y)
            for (int x = clip.left; x < clip.right(); ++x)
                if (opaque_ || x % 2 == 0) desktop.at(x, y) = color_;
    }
    bool opaque() const override { return opaque_; }
    void mouseInput(const platform::InputEvent&) override {}
    void keyInput(const platform::InputEvent&) override {}
    void activationChanged(bool) override {}
    platform::CursorShape cursorAt(platform::Point) override { return platform::CursorShape::arrow; }

    long area() const {
        long n = 0;
        for (const Rect& r : painted) n += static_cast<long>(r.width) * r.height;
        return n;
    }
    std::vector<Rect> painted;

private:
    Rect frame_;
    Pixel color_;
    bool opaque_;
};

TEST(Composition, WhatAnOpaqueWindowCoversIsNotPaintedBeneathIt) {
    platform::desktop::Desktop desktop(100, 80);
    Plain bottom({0, 0, 100, 80}, platform::colors::blue, true);
    Plain middle({10, 10, 50, 40}, platform::colors::red, true);
    Plain top({40, 20, 40, 40}, platform::colors::yellow, false);  // see-through
    desktop.attach(bottom);
    desktop.attach(middle);
    desktop.attach(top);
    desktop.invalidateAll();
    desktop.compose();

    // Each window paints its frame less what opaque windows above cover.
    EXPECT_EQ(top.area(), 40L * 40);
    EXPECT_EQ(middle.area(), 50L * 40);
    EXPECT_EQ(bottom.area(), 100L * 80 - 50L * 40);
    // The picture is what painting bottom up gives.
    const Image& shown = desktop.image();
    EXPECT_EQ(shown.at(5, 5), platform::colors::blue);
    EXPECT_EQ(shown.at(20, 20), platform::colors::red);
    EXPECT_EQ(shown.at(40, 30), platform::colors::yellow);
    EXPECT_EQ(shown.at(41, 30), platform::colors::red);  // through the see-through window
    EXPECT_EQ(shown.at(71, 30), platform::colors::blue);
}

TEST(Composition, TheGroundIsBlackOnlyWhereNoWindowLies) {
    platform::desktop::Desktop desktop(60, 40);
    Plain window({10, 10, 20, 20}, platform::colors::white, true);
    desktop.attach(window);
    desktop.invalidateAll();
    desktop.compose();
    EXPECT_EQ(desktop.image().at(9, 9), platform::colors::black);
    EXPECT_EQ(desktop.image().at(10, 10), platform::colors::white);
    // A change inside the window alone is painted by the window alone.
    window.painted.clear();
    desktop.invalidate({12, 12, 4, 4});
    EXPECT_EQ(desktop.compose(), (Rect{12, 12, 4, 4}));
    ASSERT_EQ(window.painted.size(), 1u);
    EXPECT_EQ(window.painted[0], (Rect{12, 12, 4, 4}));
}

}  // namespace
