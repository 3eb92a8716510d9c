#pragma once
// The keyword index: its 182 entries in list order, and for each position the
// lesson that choosing the entry records as the current lesson.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kIndexEntryCount = 182;

// The entries' texts in Windows-1250, as the list keeps them.
std::vector<std::string> indexEntries();

// IndexLesson[p] is the lesson of the entry at position p (0 to 181).
extern const std::array<std::int32_t, kIndexEntryCount> IndexLesson;
