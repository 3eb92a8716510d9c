// The pool of a playback's pictures: the last picture decoded, whose pixels
// the picture decoder reads as the previous picture's while it decodes the
// next one, is never handed out to be decoded into, wherever it went
// meanwhile (shown and replaced, or dropped as late), until the next picture
// has been decoded; then it is spare like any other.
#include <gtest/gtest.h>

#include "platform/video/playback_state.h"

namespace {

using platform::Image;
using platform::video::PlaybackState;

TEST(PicturePool, TheLastPictureDecodedIsNotReusedUntilTheNextOneIsDecoded) {
    PlaybackState s(true, false, true);
    Image first(4, 2);
    const auto* firstPixels = first.pixels().data();
    s.pictureDecoded(first);
    // Given back (replaced on display, or dropped as late) before the next is decoded.
    s.giveBack(std::move(first));
    EXPECT_TRUE(s.takeSpare().empty()) << "the previous picture's pixels were handed out to be decoded into";

    Image second(4, 2);
    const auto* secondPixels = second.pixels().data();
    s.pictureDecoded(second);
    Image spare = s.takeSpare();
    EXPECT_EQ(spare.pixels().data(), firstPixels) << "once the next is decoded, the one before is spare";

    s.giveBack(std::move(second));
    EXPECT_TRUE(s.takeSpare().empty());
    s.giveBack(std::move(spare));
    EXPECT_NE(s.takeSpare().pixels().data(), secondPixels);
}

}  // namespace
