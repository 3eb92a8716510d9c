#pragma once
// The captions of the two lesson screens: the key N (napisy) switches them on
// and off on either screen; the choice, kept on the main screen, holds for the
// rest of the run and starts off, so the screens look as their pictures do.
#include <string>

#include "toolkit/events.h"
#include "toolkit/subtitles.h"

// The caption file of a lesson's media file: the same name ending in .srt.
std::string CaptionFileOf(const std::string& mediaFile);

// Shows or hides `captions` as the run's choice says.
void ApplyCaptionChoice(toolkit::Subtitles& captions);

// N without Ctrl or Alt switches the captions and is consumed; other keys pass.
void CaptionKeyDown(toolkit::KeyEvent& key, toolkit::Subtitles& captions);
