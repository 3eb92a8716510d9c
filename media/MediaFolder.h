#pragma once
// The course's media folder and the names of the files it reads there. The
// course writes the folder's drive letter in two forms: the folder constant,
// from which lesson paths are made, begins with "C:"; the complete sound paths
// begin with "c:". Both name the same folder, file names ignoring case.
#include <string_view>

inline constexpr std::string_view kMediaFolder = "C:\\Program Files\\Wirsk\\Excel\\";
inline constexpr const char* kClickSound = "c:\\Program Files\\Wirsk\\Excel\\klik.wav";
inline constexpr const char* kGongSound = "c:\\Program Files\\Wirsk\\Excel\\gong.wav";
inline constexpr const char* kFarewellSound = "c:\\Program Files\\Wirsk\\Excel\\koniec.wav";
inline constexpr const char* kTourNarration = "c:\\Program Files\\Wirsk\\Excel\\3.wav";
// The captions of the tour's narration, beside it.
inline constexpr const char* kTourCaptions = "c:\\Program Files\\Wirsk\\Excel\\3.srt";
inline constexpr std::string_view kPictureExtension = ".bmp";
inline constexpr std::string_view kVideoExtension = ".avi";

// Maps the media folder onto the directory this build was made for.
void mountMediaFolder();
