#pragma once
// The narration track and its captions: the sentences' recordings placed at
// their times in one mono 16-bit wave, and the sentences as SubRip captions
// with the times at which they are heard.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/wave_file.h"
#include "tools/demo-media/recorder/recording.h"

namespace recorder {

// All recordings must share one rate; throws std::runtime_error otherwise.
std::vector<float> mixNarration(const std::vector<platform::audio::Wave>& speech, const std::vector<double>& placements,
                                double length, int rate);
void writeWave(const std::filesystem::path& file, const std::vector<float>& mono, int rate);
// The captions in SubRip form, UTF-8, lines broken near the middle when long.
std::string subRip(const std::vector<Cue>& cues);

}  // namespace recorder
