#pragma once
// A lesson laid out in time: where each sentence of the narration is placed,
// when its first word sounds (and its actions start), when it is captioned,
// and every change of the picture, from the pointer's glide to a letter typed.
//
// Sentences follow each other with a pause between them; a sentence whose
// actions take longer than its words makes the next one wait, so that the
// narration never talks about one action while another is still running.
// The video ends a little after the last word, never on it.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/wave_file.h"
#include "tools/demo-media/recorder/scene.h"
#include "tools/demo-media/recorder/timeline.h"
#include "tools/demo-media/recorder/window_layout.h"

namespace recorder {

// Where the voice lies in a sentence's recording, in seconds from its start.
struct SpeechTiming {
    double length = 0;
    double onset = 0;  // the first word
    double end = 0;    // the last sound
};
SpeechTiming measureSpeech(const platform::audio::Wave& wave);

struct Cue {
    double start = 0;
    double end = 0;
    std::string text;
    bool top = false;  // drawn along the top of the caption area, not its bottom
};

struct Event {
    double at = 0;
    std::function<void(Scene&)> apply;
};

struct Recording {
    double length = 0;
    std::vector<double> placements;    // where each sentence's recording starts
    std::vector<double> firstWords;    // when each sentence's first word sounds
    std::vector<double> actionsStart;  // when each sentence's first action starts (-1 without actions)
    std::vector<double> actionsEnd;    // when its last action has ended
    std::vector<Cue> cues;
    // For each sentence, the parts of the picture its actions touch and that it
    // names, in the picture's pixels: its caption leaves them in view.
    std::vector<std::vector<platform::Rect>> regions;
    std::vector<Event> events;  // in time order
};

struct Pacing {
    double fps = 15;
    double lead = 0.5;     // the picture before the first word
    double pause = 0.45;   // between one sentence's voice and the next
    double tail = 1.4;     // after the last word
};

// Lays `timeline` out with the measured `speech` of its sentences, in order.
// Throws std::runtime_error for an action the window cannot do (an unknown
// menu, target or tab) or a count of recordings that does not match.
Recording layOut(const Timeline& timeline, const std::vector<SpeechTiming>& speech, const WindowLayout& layout,
                 const Pictures& pictures, const Pacing& pacing = {});

// Draws the recording's frames in order, `fps` a second, handing each to `sink`.
void renderFrames(const Recording& recording, const WindowLayout& layout, const Pictures& pictures, double fps,
                  const std::function<void(const platform::Image&)>& sink);

}  // namespace recorder
