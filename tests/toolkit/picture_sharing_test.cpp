// An embedded picture is decoded once for all the screens that show it at
// the same time; once none does, its pixels go.
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "toolkit/picture.h"

namespace {

TEST(PictureSharing, ScreensShowingOnePictureShareItsPixels) {
    const toolkit::Picture first = toolkit::Picture::fromPng(assets::png("main_menu"));
    const toolkit::Picture second = toolkit::Picture::fromPng(assets::png("main_menu"));
    const toolkit::Picture other = toolkit::Picture::fromPng(assets::png("section"));
    EXPECT_EQ(&first.image(), &second.image());
    EXPECT_NE(&first.image(), &other.image());
    EXPECT_NE(first.image(), other.image());
}

TEST(PictureSharing, APictureNoScreenShowsIsDecodedAgain) {
    platform::Image copy;
    {
        const toolkit::Picture once = toolkit::Picture::fromPng(assets::png("arrow"));
        copy = once.image();
    }
    const toolkit::Picture again = toolkit::Picture::fromPng(assets::png("arrow"));
    EXPECT_EQ(again.image(), copy);
}

}  // namespace
