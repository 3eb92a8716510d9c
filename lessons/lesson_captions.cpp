/*
 * Derives a caption file's path from its media file, and lets the key N flip the flag
 * Form1->CaptionsShown, which decides whether captions are visible.
 */
#include "lessons/lesson_captions.h"

#include "shell/Unit1.h"

std::string CaptionFileOf(const std::string& mediaFile) {
    const std::size_t dot = mediaFile.find_last_of('.');
    const std::size_t slash = mediaFile.find_last_of("\\/");
    // A dot counts only after the last slash: "a.b\film" becomes "a.b\film.srt".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? mediaFile.substr(0, dot) : mediaFile) + ".srt";
}

void ApplyCaptionChoice(toolkit::Subtitles& captions) { captions.setVisible(Form1->CaptionsShown); }

void CaptionKeyDown(toolkit::KeyEvent& key, toolkit::Subtitles& captions) {
    if (key.key != 'N' || (key.shift & (toolkit::shift::ctrlKey | toolkit::shift::altKey)) != 0) return;
    Form1->CaptionsShown = !Form1->CaptionsShown;
    ApplyCaptionChoice(captions);
    key.key = 0;
}
