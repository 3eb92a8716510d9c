// The lesson videos' recorder: lays a lesson's timeline out along its spoken
// sentences and draws it as a screen recording of the spreadsheet window.
//
//   lesson_recorder sentences TIMELINE
//       prints the timeline's sentences, one a line, to be spoken
//   lesson_recorder record TIMELINE SPEECH_DIR NARRATION.wav CAPTIONS.srt
//                   [LAYOUT PICTURES_DIR]
//       SPEECH_DIR holds the sentences' recordings 01.wav, 02.wav, ...; writes
//       the narration and its captions and, given the window's layout and the
//       folder of its pictures (window-table.png, window-empty.png and each
//       slide's NAME.png), the video's frames to standard output: 640 x 480,
//       15 a second, 32-bit BGRA
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/audio/wave_file.h"
#include "platform/graphics/picture_decoder.h"
#include "tools/demo-media/recorder/narration.h"
#include "tools/demo-media/recorder/recording.h"

namespace {

namespace fs = std::filesystem;
using namespace recorder;

constexpr double kFps = 15;

int usage() {
    std::cerr << "usage: lesson_recorder sentences TIMELINE\n"
                 "       lesson_recorder record TIMELINE SPEECH_DIR NARRATION.wav CAPTIONS.srt [LAYOUT PICTURES_DIR]\n";
    return 2;
}

// 01.wav, 02.wav, ... 10.wav, ...
std::string numbered(std::size_t i) {
    std::string name = i + 1 < 10 ? "0" : "";
    name += std::to_string(i + 1);
    name += ".wav";
    return name;
}

int record(const std::vector<std::string>& args) {
    const Timeline timeline = loadTimeline(args[0]);
    const fs::path speechDir = args[1];
    std::vector<platform::audio::Wave> speech;
    std::vector<SpeechTiming> timings;
    for (std::size_t i = 0; i < timeline.sentences().size(); ++i) {
        speech.push_back(platform::audio::loadWave(speechDir / numbered(i)));
        timings.push_back(measureSpeech(speech.back()));
        if (timings.back().end <= timings.back().onset)
            throw std::runtime_error((speechDir / numbered(i)).string() + " holds no voice");
    }
    const bool video = args.size() == 6;
    WindowLayout layout;
    Pictures pictures;
    if (video) {
        layout = loadWindowLayout(args[4]);
        const fs::path dir = args[5];
        pictures.windowTable = platform::loadPictureFile(dir / "window-table.png");
        pictures.windowEmpty = platform::loadPictureFile(dir / "window-empty.png");
        const auto load = [&](const std::string& name) {
            if (!pictures.slides.contains(name))
                pictures.slides[name] = platform::loadPictureFile(dir / (name + ".png"));
        };
        for (const Step& s : timeline.steps) {
            if (s.kind == Step::Kind::slide) load(s.text);
            for (const Action& a : s.actions)
                if (a.kind == Action::Kind::show) load(a.target);
        }
    } else {
        for (const Step& s : timeline.steps)
            if (s.kind != Step::Kind::say && s.kind != Step::Kind::hold)
                throw std::runtime_error(args[0] + ": pictures are named but no layout and pictures given");
    }
    const Recording rec = layOut(timeline, timings, layout, pictures, {.fps = kFps});
    const int rate = speech.front().sampleRate;
    writeWave(args[2], mixNarration(speech, rec.placements, rec.length, rate), rate);
    std::ofstream srt(args[3], std::ios::binary | std::ios::trunc);
    srt << subRip(rec.cues);
    if (!srt) throw std::runtime_error("cannot write " + args[3]);
    std::fprintf(stderr, "%s: %zu sentences, %.1f s\n", fs::path(args[0]).parent_path().filename().c_str(),
                 timings.size(), rec.length);
    if (!video) return 0;
    renderFrames(rec, layout, pictures, kFps, [](const platform::Image& frame) {
        // 0xAARRGGBB pixels lie in memory as B, G, R, A.
        const auto pixels = frame.pixels();
        if (std::fwrite(pixels.data(), sizeof(platform::Pixel), pixels.size(), stdout) != pixels.size())
            throw std::runtime_error("the frames could not be written (the encoder ended?)");
    });
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "sentences") {
            for (const std::string& s : loadTimeline(args[1]).sentences()) std::cout << s << '\n';
            return 0;
        }
        if ((args.size() == 5 || args.size() == 7) && args[0] == "record")
            return record({args.begin() + 1, args.end()});
        return usage();
    } catch (const std::exception& e) {
        std::cerr << "lesson_recorder: " << e.what() << '\n';
        return 1;
    }
}
