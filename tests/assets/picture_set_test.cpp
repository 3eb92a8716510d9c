// The set of embedded pictures: every name the screens use, each at its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "assets/assets.h"
#include "picture_test_support.h"

namespace {

// One row of the table below; `name` is a view, valid throughout because it refers to a string
// literal.
struct Expected {
    std::string_view name;
    int width;
    int height;
};

// Both the complete list of names and the sizes come from this table, so a picture added, removed
// or resized among the assets needs its row changed here as well.
constexpr Expected kPictures[] = {
    {"splash", 320, 200},        {"notice", 583, 367},        {"main_menu", 800, 600},
    {"arrow", 40, 94},           {"section", 800, 600},       {"chapter", 800, 600},
    {"index", 800, 600},         {"index_up", 55, 49},        {"index_up_pressed", 57, 52},
    {"index_down", 55, 50},      {"index_down_pressed", 57, 52}, {"video_lesson", 800, 600},
    {"pause", 88, 32},           {"tour", 800, 600},          {"tour_io1", 640, 140},
    {"tour_io2", 640, 140},      {"tour_io3", 640, 140},      {"tour_io4", 640, 140},
    {"tour_io5", 161, 324},      {"tour_io6", 166, 139},      {"tour_io7", 640, 112},
    {"tour_io8", 640, 140},      {"tour_io9", 640, 112},      {"back", 78, 37},
    {"icon32", 32, 32},
};

TEST(PictureSet, NamesEveryPictureOnce) {
    // Copied so that it can be sorted: the order in which the assets are listed does not matter.
    std::vector<std::string_view> names(assets::names().begin(), assets::names().end());
    std::vector<std::string_view> expected;
    for (const auto& p : kPictures) expected.push_back(p.name);
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    // Sorting keeps duplicates, so a name listed twice fails just as a missing or an extra one
    // does.
    EXPECT_EQ(names, expected);
}

TEST(PictureSet, EveryPictureHasItsExactSize) {
    for (const auto& p : kPictures) {
        SCOPED_TRACE(p.name);
        const auto& image = picture_test::embedded(p.name);
        EXPECT_EQ(image.width(), p.width);
        EXPECT_EQ(image.height(), p.height);
    }
}

// Lookup is exact: a different case, an empty name or an added file extension must throw rather
// than yield some other picture.
TEST(PictureSet, UnknownNameIsRefused) {
    EXPECT_THROW(assets::png("Main_Menu"), std::out_of_range);
    EXPECT_THROW(assets::png(""), std::out_of_range);
    EXPECT_THROW(assets::png("main_menu.png"), std::out_of_range);
}

}  // namespace
