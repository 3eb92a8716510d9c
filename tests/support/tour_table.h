#pragma once
// The screen tour's nine red dots as the course's tour table gives them: each
// dot's place on the screen, the hotspot on it, the callout it shows, and in
// that callout the yellow outline of the explained part and the place the
// callout box and its arrow keep within. Written out once from that table, so
// that the tour is checked against it and not against itself.
#include <array>
#include <string_view>

#include "platform/graphics/geometry.h"

namespace course_tables {

inline constexpr int kNotGiven = -1;

// Inclusive columns and rows, as the table counts them, in overlay pixels.
struct Span {
    int left, top, right, bottom;
    constexpr platform::Rect rect() const { return {left, top, right - left + 1, bottom - top + 1}; }
};

struct TourDot {
    platform::Point corner;  // top-left corner of the 9 x 9 dot on the screen
    std::string_view hotspot;
    std::string_view overlay;
    Span outline;  // kNotGiven where the table gives no column (or no outline at all)
    Span callout;
};

// In the table's order, from the menu bar down to the status bar.
inline constexpr std::array<TourDot, 9> kTourDots{{
    {{162, 136}, "I1", "IO1", {kNotGiven, 3, kNotGiven, 22}, {439, 18, 590, 129}},
    {{162, 158}, "I2", "IO2", {kNotGiven, 24, kNotGiven, 53}, {418, 32, 588, 122}},
    {{162, 188}, "i3", "IO3", {kNotGiven, 54, kNotGiven, 83}, {422, 27, 590, 109}},
    {{162, 218}, "I4", "IO4", {kNotGiven, 83, kNotGiven, 104}, {430, 51, 598, 133}},
    {{186, 238}, "I8", "iO8", {27, 104, 623, 122}, {354, 33, 524, 123}},
    {{163, 255}, "I5", "iO5", {3, 5, 28, 315}, {6, 84, 157, 195}},
    {{211, 255}, "I6", "iO6", {kNotGiven, kNotGiven, kNotGiven, kNotGiven}, {6, 17, 157, 131}},
    {{222, 563}, "I9", "iO9", {61, 75, 304, 92}, {300, 5, 470, 95}},
    {{162, 579}, "I7", "iO7", {kNotGiven, 91, kNotGiven, 111}, {187, 17, 357, 107}},
}};

}  // namespace course_tables
