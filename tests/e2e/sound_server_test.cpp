// The course on a real sound server (PulseAudio, and PipeWire through its
// PulseAudio layer, each with a null sink): its cues
// and the lesson's sound reach the server's sink, as the sink's monitor
// records them; between sounds the program keeps no running stream, so the
// server's sink rests; a server that goes away under the running course
// costs one line on standard error and the sound it was playing, never a
// hang, and the next sound plays on the server that is there then.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "tests/e2e/course_run.h"
#include "tests/e2e/sound_server.h"

namespace e2e {
namespace {

using platform::Image;
using Clock = std::chrono::steady_clock;

constexpr const char* kTroubleLine = "wirsk: Dźwięk został przerwany";

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

int linesWith(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Lesson 1's sound track as the program plays it, from its third second on
// (the gong of the button that opens it sounds over the first two): decoded
// by FFmpeg (an independent decoder) into a wave file, rendered at the
// mixer's rate by the program's own voice.
const ReferenceSound& lessonSound() {
    static const ReferenceSound sound = [] {
        // A name of this process's own: the cases of this table run as processes side by side.
        const std::filesystem::path wave = std::filesystem::temp_directory_path() /
                                           ("wirsk-e2e-lesson-1-" + std::to_string(::getpid()) + ".wav");
        const int status = runToEnd({"ffmpeg", "-v", "error", "-y", "-i", (mediaFolder() / "1.avi").string(), "-vn",
                                     "-c:a", "pcm_s16le", wave.string()},
                                    {}, 60s);
        if (status != 0) throw std::runtime_error("ffmpeg cannot take the sound out of 1.avi");
        const ReferenceSound whole = referenceSound(wave);
        std::filesystem::remove(wave);
        constexpr std::size_t kSkipped = 3 * 48000;
        if (whole.samples.size() < 2 * kSkipped) throw std::runtime_error("lesson 1's sound is too short");
        return ReferenceSound{"the sound of lesson 1 from its third second",
                              {whole.samples.begin() + kSkipped, whole.samples.end()}};
    }();
    return sound;
}

// The course started on `server`, its sound read from the sink's monitor.
RunOptions onServer(SoundServer& server, const std::string& recording) {
    server.record(server.recordingFile(recording));
    RunOptions options;
    options.soundRecording = server.recordingFile(recording);
    options.environment["PULSE_SERVER"] = server.address();
    return options;
}

using Kind = SoundServer::Kind;

}  // namespace
}  // namespace e2e

namespace e2e {
void PrintTo(SoundServer::Kind kind, std::ostream* os) {
    *os << (kind == SoundServer::Kind::pulseAudio ? "PulseAudio" : "PipeWire");
}
namespace {

class OnASoundServer : public ::testing::TestWithParam<Kind> {};

TEST_P(OnASoundServer, CuesAndTheLessonPlayThroughItsSinkWhichRestsBetweenSounds) {
    SoundServer server(GetParam());
    CourseRun run(onServer(server, "first"));
    const ReferenceSound klik = referenceSound(mediaFolder() / "klik.wav");
    const ReferenceSound gong = referenceSound(mediaFolder() / "gong.wav");
    const auto resting = [&] { return eventually([&] { return server.runningStreams() == 0; }, 2s); };
    EXPECT_TRUE(resting()) << "the program keeps a running stream on the main menu";

    std::uint64_t mark = run.audio().frames();
    run.press({545, 246});  // the first section title
    run.waitForSound(klik, mark);
    run.release({545, 246});
    run.waitForDesktop("the section screen", [](const Image& d) { return shows(d, CourseScreen::section); });
    EXPECT_TRUE(resting()) << "the stream still runs after the click cue";

    run.click({588, 354});  // the first chapter
    run.waitForDesktop("the chapter screen", [](const Image& d) { return shows(d, CourseScreen::chapter); });
    mark = run.audio().frames();
    run.press({708, 425});  // JAK ZACZĄĆ: the gong, then lesson 1 and its sound
    run.waitForSound(gong, mark);
    mark = run.audio().frames();
    run.release({708, 425});
    run.waitForSound(lessonSound(), mark, 0.8);

    run.signal(SIGTERM);
    EXPECT_EQ(run.waitForExit(3s), 0);
    EXPECT_EQ(linesWith(run.programErrors(), kTroubleLine), 0) << run.programErrors();
    EXPECT_EQ(run.programErrors().find("Sanitizer"), std::string::npos) << run.programErrors();
}

INSTANTIATE_TEST_SUITE_P(Servers, OnASoundServer, ::testing::Values(Kind::pulseAudio, Kind::pipeWire),
                         [](const auto& info) { return info.param == Kind::pulseAudio ? "PulseAudio" : "PipeWire"; });

enum class Loss { restartedWhileTheLessonPlays, restartedAtRest, goneForGood };

struct LossCase {
    const char* name;
    Kind kind;
    Loss loss;
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class ServerGoesAway : public ::testing::TestWithParam<LossCase> {};

TEST_P(ServerGoesAway, TheCourseGoesOnAndTheNextSoundPlaysOnTheServerThereThen) {
    const Loss loss = GetParam().loss;
    SoundServer server(GetParam().kind);
    CourseRun run(onServer(server, "before"));
    const ReferenceSound klik = referenceSound(mediaFolder() / "klik.wav");

    if (loss == Loss::restartedWhileTheLessonPlays) {
        const std::uint64_t mark = run.audio().frames();
        run.click({71, 517});  // the logo: lesson 1, its sound at once
        run.waitForSound(lessonSound(), mark, 0.8);
    } else {
        ASSERT_TRUE(eventually([&] { return server.runningStreams() == 0; }, 2s));
    }
    server.kill();
    if (loss != Loss::goneForGood) {
        server.start();
        server.record(server.recordingFile("after"));
        run.readSoundFrom(server.recordingFile("after"));
    }

    if (loss == Loss::restartedWhileTheLessonPlays) {
        // Said at once, in one line; the lesson goes on aloud on the new server.
        EXPECT_TRUE(eventually([&] { return linesWith(run.programErrors(), kTroubleLine) == 1; }, 2s))
            << run.programErrors();
        EXPECT_TRUE(eventually([&] { return run.audio().peak(0, run.audio().frames()) > 0.05f; }, 5s))
            << "the lesson is not heard on the restarted server";
    }
    if (loss == Loss::restartedWhileTheLessonPlays) {
        run.click({70, 196});  // MENU
        run.waitForDesktop("the main menu", [](const Image& d) { return shows(d, CourseScreen::mainMenu); });
    }
    // The next cue, and the course still answering.
    const std::uint64_t mark = run.audio().frames();
    run.press({545, 246});  // the first section title
    if (loss != Loss::goneForGood) run.waitForSound(klik, mark);
    run.release({545, 246});
    run.waitForDesktop("the section screen", [](const Image& d) { return shows(d, CourseScreen::section); });

    // A restart at rest loses nothing: nothing to say. A server gone for
    // good is said once, however many sounds find it missing.
    if (loss == Loss::goneForGood) {
        run.click({588, 354});
        run.waitForDesktop("the chapter screen", [](const Image& d) { return shows(d, CourseScreen::chapter); });
    }
    const int expected = loss == Loss::restartedAtRest ? 0 : 1;
    EXPECT_EQ(linesWith(run.programErrors(), kTroubleLine), expected) << run.programErrors();
    const auto sent = Clock::now();
    run.signal(SIGTERM);
    EXPECT_EQ(run.waitForExit(3s), 0);
    EXPECT_LT(Clock::now() - sent, 1s) << "the course took long to end";
    EXPECT_EQ(run.programErrors().find("Sanitizer"), std::string::npos) << run.programErrors();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ServerGoesAway,
    ::testing::Values(
        LossCase{"PulseAudioRestartedWhileTheLessonPlays", Kind::pulseAudio, Loss::restartedWhileTheLessonPlays},
        LossCase{"PulseAudioRestartedAtRest", Kind::pulseAudio, Loss::restartedAtRest},
        LossCase{"PulseAudioGoneForGood", Kind::pulseAudio, Loss::goneForGood},
        LossCase{"PipeWireRestartedWhileTheLessonPlays", Kind::pipeWire, Loss::restartedWhileTheLessonPlays},
        LossCase{"PipeWireRestartedAtRest", Kind::pipeWire, Loss::restartedAtRest},
        LossCase{"PipeWireGoneForGood", Kind::pipeWire, Loss::goneForGood}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
