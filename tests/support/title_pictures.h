#pragma once
// The title picture of every lesson, 1 to 61, as the course's table gives it:
// runs of consecutive lessons that share a picture, the picture carrying the
// number of the run's first lesson, and 0 where a lesson has none. Written
// out once from that table, so that the code is checked against it and not
// against itself.
#include <array>

namespace course_tables {

struct TitleRun {
    int firstLesson;
    int lastLesson;
    int picture;  // 0: no title picture
};

inline constexpr std::array<TitleRun, 32> kTitleRuns{{
    {1, 1, 0},   {2, 3, 2},   {4, 5, 4},   {6, 7, 0},   {8, 8, 8},   {9, 12, 9},  {13, 15, 13}, {16, 17, 0},
    {18, 21, 18}, {22, 24, 22}, {25, 26, 25}, {27, 27, 27}, {28, 32, 28}, {33, 34, 33}, {35, 36, 0},  {37, 37, 37},
    {38, 38, 38}, {39, 39, 39}, {40, 41, 0},  {42, 42, 42}, {43, 43, 43}, {44, 46, 44}, {47, 47, 47}, {48, 49, 0},
    {50, 50, 50}, {51, 51, 51}, {52, 52, 52}, {53, 54, 53}, {55, 56, 0},  {57, 59, 57}, {60, 60, 60}, {61, 61, 0},
}};

// Lesson n's title picture, n from 1 to 61.
inline constexpr std::array<int, 61> titlePictures() {
    std::array<int, 61> pictures{};
    for (const TitleRun& run : kTitleRuns)
        for (int lesson = run.firstLesson; lesson <= run.lastLesson; ++lesson) pictures[lesson - 1] = run.picture;
    return pictures;
}

}  // namespace course_tables
