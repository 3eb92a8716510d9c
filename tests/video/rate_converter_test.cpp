// The rate conversion of our engine's sound to the mixer's 48 kHz stereo:
// output sample k is the input's sound at input position k * rate / 48000,
// whatever pieces the input comes in, for as many samples as the input's time
// holds; the channels stay apart; what lies above the lower rate's half is
// filtered out rather than mirrored into the sound.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/video/rate_converter.h"

namespace {

using platform::video::RateConverter;
constexpr double kPi = 3.14159265358979323846;

// Converts `in` given in pieces of `piece` frames.
std::vector<float> convert(int rate, int channels, const std::vector<float>& in, std::size_t piece) {
    RateConverter converter(rate, channels);
    std::vector<float> out;
    const auto take = [&](std::span<const float> p) {
        out.insert(out.end(), p.begin(), p.end());
        return true;
    };
    const auto ch = static_cast<std::size_t>(channels);
    for (std::size_t at = 0; at < in.size(); at += piece * ch)
        converter.convert(std::span<const float>(in).subspan(at, std::min(piece * ch, in.size() - at)), take);
    converter.flush(take);
    return out;
}

// A tone of `hz` at `rate`, on the left; on the right (stereo) one of `hz` / 2 at another level.
std::vector<float> tones(int rate, int channels, double hz, std::size_t frames) {
    std::vector<float> in;
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / rate;
        in.push_back(static_cast<float>(0.5 * std::sin(2 * kPi * hz * t)));
        if (channels == 2) in.push_back(static_cast<float>(0.25 * std::sin(2 * kPi * hz / 2 * t)));
    }
    return in;
}

TEST(RateConverter, EachOutputSampleIsTheSoundAtItsInputPosition) {
    struct Case {
        int rate;
        int channels;
        std::size_t piece;
    };
    for (const Case c : {Case{48000, 2, 1000}, Case{24000, 1, 7}, Case{22050, 2, 333}, Case{11025, 1, 4096},
                         Case{44100, 2, 1}, Case{8000, 1, 100000}, Case{96000, 2, 500}, Case{11111, 1, 64}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels, pieces of " +
                     std::to_string(c.piece));
        const std::size_t frames = static_cast<std::size_t>(c.rate) / 5;  // 0.2 s
        const double hz = 440.0;
        const std::vector<float> in = tones(c.rate, c.channels, hz, frames);
        const std::vector<float> out = convert(c.rate, c.channels, in, c.piece);
        const std::size_t expected = (frames * 48000 + static_cast<std::size_t>(c.rate) - 1) / static_cast<std::size_t>(c.rate);
        ASSERT_EQ(out.size(), 2 * expected);
        if (c.rate == 48000) {
            EXPECT_EQ(out, in) << "at the mixer's rate the samples pass unchanged";
            continue;
        }
        // Away from the edges, where the filter reaches into the silence around the sound.
        for (std::size_t k = 100; k + 100 < expected; ++k) {
            const double t = static_cast<double>(k) / 48000.0;
            ASSERT_NEAR(out[2 * k], 0.5 * std::sin(2 * kPi * hz * t), 2e-3) << "left, output " << k;
            const double right = c.channels == 2 ? 0.25 * std::sin(2 * kPi * hz / 2 * t) : 0.5 * std::sin(2 * kPi * hz * t);
            ASSERT_NEAR(out[2 * k + 1], right, 2e-3) << "right, output " << k;
        }
    }
}

TEST(RateConverter, WhatLiesAboveTheLowerRatesHalfIsFilteredOut) {
    // 96 kHz down to 48: a tone of 30 kHz would fold to 18 kHz; one of 5 kHz passes.
    const std::size_t frames = 96000 / 5;
    for (const auto& [hz, passes] : {std::pair{30000.0, false}, std::pair{5000.0, true}}) {
        SCOPED_TRACE(hz);
        const std::vector<float> out = convert(96000, 1, tones(96000, 1, hz, frames), 4096);
        double sum = 0;
        std::size_t n = 0;
        for (std::size_t k = 200; 2 * k + 400 < out.size(); ++k, ++n) sum += out[2 * k] * out[2 * k];
        const double rms = std::sqrt(sum / static_cast<double>(n));
        if (passes)
            EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.01);
        else
            EXPECT_LT(rms, 0.005);
    }
}

}  // namespace
