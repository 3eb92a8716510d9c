// The mixer as the sound service and the outputs rely on it: voices summed
// and clipped, a voice dropped once it gives fewer frames than asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/audio/mixer.h"

namespace {

using namespace platform::audio;

// Gives `frames` frames of `value`, then ends.
class Constant : public Voice {
public:
    Constant(float value, std::size_t frames) : value_(value), left_(frames) {}
    std::size_t render(std::span<float> out) override {
        const std::size_t n = std::min(out.size() / 2, left_);
        std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n * 2), value_);
        left_ -= n;
        return n;
    }

private:
    float value_;
    std::size_t left_;
};

TEST(Mixer, SumsClipsAndDropsEndedVoices) {
    Mixer mixer;
    auto a = std::make_shared<Constant>(0.5f, 3);
    auto b = std::make_shared<Constant>(0.75f, 2);
    mixer.add(a);
    mixer.add(b);
    std::vector<std::int16_t> out(8);
    mixer.mix(out);
    EXPECT_EQ(out, (std::vector<std::int16_t>{32767, 32767, 32767, 32767, 16384, 16384, 0, 0}));
    EXPECT_FALSE(mixer.playing(a.get()));
    EXPECT_FALSE(mixer.playing(b.get()));
    EXPECT_EQ(mixer.framesMixed(), 4u);
}

TEST(Mixer, AVoiceThatFillsTheBufferGoesOn) {
    Mixer mixer;
    auto a = std::make_shared<Constant>(0.25f, 100);
    mixer.add(a);
    std::vector<std::int16_t> odd(9);  // four frames and half a frame
    mixer.mix(odd);
    EXPECT_TRUE(mixer.playing(a.get()));
    mixer.remove(a.get());
    EXPECT_FALSE(mixer.playing(a.get()));
}

}  // namespace
