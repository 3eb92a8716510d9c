// The media-fault matrix: the real program over a media folder whose files
// are damaged one way per run: missing, empty, cut short in the header or in
// the data, random bytes, a directory in a file's place, unreadable, another
// format under the name, absurd sizes in the header, a FIFO in a file's place
// (which no one writes: opening it for reading would wait for ever) and a link
// to /dev/zero (reading it would never end). Every file of the folder
// is met on the course's way: the click cue on the first press, the gong on
// the lesson's label, lesson 1's video, lesson 2's title band and video, the
// tour's narration, the farewell. A file that cannot be shown gives the
// standard error report, a cue that cannot be played the alert sound; the
// course goes on, ends on WYJŚCIE with status 0 and writes nothing. Each run
// binds its own folder over the media folder in a mount namespace of the
// program's own, and mends each file once it has been met, so that the way
// leads on to the next one. The program runs as if FFmpeg's libraries were
// absent: the faults play out the same on our own engine alone.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "assets/assets.h"
#include "platform/audio/default_alert.h"
#include "platform/audio/sample_voice.h"
#include "platform/graphics/picture_decoder.h"
#include "tests/e2e/course_run.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::Image;
using platform::Point;

enum class Fault {
    missing, empty, cutInHeader, cutInData, randomBytes, directory, unreadable, otherFormat, absurdHeader, fifo, deviceLink
};

const char* toString(Fault f) {
    switch (f) {
    case Fault::missing: return "missing";
    case Fault::empty: return "empty";
    case Fault::cutInHeader: return "cut_in_header";
    case Fault::cutInData: return "cut_in_data";
    case Fault::randomBytes: return "random_bytes";
    case Fault::directory: return "directory";
    case Fault::unreadable: return "unreadable";
    case Fault::otherFormat: return "other_format";
    case Fault::absurdHeader: return "absurd_header";
    case Fault::fifo: return "fifo";
    case Fault::deviceLink: return "device_link";
    }
    return "?";
}

std::vector<char> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void put32(std::vector<char>& bytes, std::size_t at, std::uint32_t v) {
    if (at + 4 > bytes.size()) return;
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

std::size_t find(const std::vector<char>& bytes, const char* tag, std::size_t from = 0) {
    const auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(from, bytes.size())), bytes.end(), tag, tag + 4);
    return static_cast<std::size_t>(at - bytes.begin());
}

// Every size a reader could trust set beyond belief: pictures of 60000 x
// 60000, chunks of 2^32 - 16 bytes, a sampling rate of 2^32 - 1.
std::vector<char> absurd(std::vector<char> bytes, const std::string& name) {
    if (name.ends_with(".bmp")) {
        put32(bytes, 18, 0x7FFFFFFF);
        put32(bytes, 22, 0x7FFFFFFF);
    } else if (name.ends_with(".avi")) {
        const std::size_t avih = find(bytes, "avih");
        put32(bytes, avih + 8 + 32, 60000);
        put32(bytes, avih + 8 + 36, 60000);
        const std::size_t strf = find(bytes, "strf", find(bytes, "vids"));
        put32(bytes, strf + 4, 0xFFFFFFF0);
        put32(bytes, strf + 8 + 4, 60000);
        put32(bytes, strf + 8 + 8, 60000);
        put32(bytes, find(bytes, "movi") - 4, 0xFFFFFFF0);
    } else {
        put32(bytes, find(bytes, "fmt ") + 8 + 4, 0xFFFFFFFF);
        put32(bytes, find(bytes, "data") + 4, 0xFFFFFFF0);
    }
    return bytes;
}

// A PNG (the program's icon) cut short inside a text chunk after its header:
// the file on which libpng, handed stale bytes for the missing ones, read the
// same chunk for ever and the course froze.
std::vector<char> cutPng() {
    const auto icon = assets::png("icon32");
    std::vector<char> out(reinterpret_cast<const char*>(icon.data()), reinterpret_cast<const char*>(icon.data()) + 33);
    const std::string text = std::string("\0\0\0\x30tEXtComment", 15) + std::string(12, 'x');
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// Puts the damaged form of the demo file `name` into `folder`.
void damage(const fs::path& folder, const std::string& name, Fault fault) {
    const fs::path path = folder / name;
    const std::vector<char> good = readFile(mediaFolder() / name);
    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(name)));
    switch (fault) {
    case Fault::missing: break;
    case Fault::empty: writeFile(path, {}); break;
    case Fault::cutInHeader: writeFile(path, {good.begin(), good.begin() + 30}); break;
    case Fault::cutInData:
        writeFile(path, {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() * 3 / 5)});
        break;
    case Fault::randomBytes: {
        std::vector<char> bytes(8192);
        for (char& c : bytes) c = static_cast<char>(random());
        writeFile(path, bytes);
        break;
    }
    case Fault::directory: fs::create_directory(path); break;
    case Fault::unreadable:
        writeFile(path, good);
        fs::permissions(path, fs::perms::none);
        break;
    case Fault::otherFormat:
        // The title band a PNG cut short; the sounds and videos a bitmap.
        writeFile(path, name.ends_with(".bmp") ? cutPng() : readFile(mediaFolder() / "2.bmp"));
        break;
    case Fault::absurdHeader: writeFile(path, absurd(good, name)); break;
    case Fault::fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; break;
    case Fault::deviceLink: fs::create_symlink("/dev/zero", path); break;
    }
}

// The folder's entries with their sizes, in order.
std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::error_code ec;
        const auto size = entry.is_regular_file(ec) ? entry.file_size(ec) : 0;
        out.push_back(entry.path().filename().string() + " " + std::to_string(size));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Makes `path` the owner's again, unless it is a link: a link's permissions
// are those of what it leads to (here /dev/zero), which stay untouched.
void giveBack(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) fs::permissions(path, fs::perms::owner_all, ec);
}

void mend(const fs::path& folder, const std::string& name) {
    const fs::path path = folder / name;
    std::error_code ec;
    giveBack(path);
    fs::remove_all(path, ec);
    fs::copy_file(mediaFolder() / name, path);
}

// What the course does with a file damaged this way.
enum class Outcome { errorReport, plays, either };

Outcome pictureOutcome(Fault) { return Outcome::errorReport; }
Outcome videoOutcome(Fault f) {
    if (f == Fault::cutInData) return Outcome::plays;       // the part that is there
    if (f == Fault::absurdHeader) return Outcome::either;   // the sound may play without pictures
    return Outcome::errorReport;
}
// A cue: true when the file's own (first part of the) sound plays, false for the alert.
bool cuePlaysItself(Fault f) { return f == Fault::cutInData; }

ReferenceSound alertSound() {
    platform::audio::SampleVoice voice(platform::audio::defaultAlert());
    std::vector<float> stereo(static_cast<std::size_t>(voice.length()) * 2);
    const std::size_t made = voice.render(stereo);
    ReferenceSound out{"the default alert", {}};
    for (std::size_t i = 0; i < made; ++i)
        out.samples.push_back(static_cast<float>(std::lround(std::clamp(stereo[2 * i], -1.0f, 1.0f) * 32767.0f)) / 32768.0f);
    return out;
}

// Lesson 2's title band, 2.bmp, in its place.
bool withTitleBand(const Image& d) {
    static const Image band = platform::loadPictureFile(mediaFolder() / "2.bmp");
    return mismatches(d, band, {155, 36}, {155, 36, 643, 69}) == 0;
}

// The standard error report: a dialog with the red stop icon and a grey face,
// over the middle of the screen.
bool showsErrorReport(const Image& d) {
    int red = 0, face = 0;
    for (int y = 150; y < 450; ++y)
        for (int x = 100; x < 700; ++x) {
            const platform::Pixel p = d.at(x, y) | 0xFF000000u;
            red += p == platform::rgb(255, 0, 0);
            face += p == platform::rgb(192, 192, 192);
        }
    return red > 200 && face > 3000;
}

class MediaFaults : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override {
        if (!mediaFolderCanBeSwapped()) GTEST_SKIP() << "no mount namespace can be made here";
        // Root reads every file: the program then runs as nobody. As root of
        // a user namespace it cannot, and the case is left out.
        if (GetParam() == Fault::unreadable && ::geteuid() != 0)
            GTEST_SKIP() << "in a user namespace the program reads every file: an unreadable file cannot be made";
        folder_ = fs::temp_directory_path() / ("wirsk-media-faults-" + std::string(toString(GetParam())) + "-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const auto& entry : fs::directory_iterator(mediaFolder())) fs::copy_file(entry.path(), folder_ / entry.path().filename());
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder_.empty())
            for (const auto& entry : fs::directory_iterator(folder_, ec)) giveBack(entry.path());
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }

    // After the release that opens a lesson: the error report (closed again
    // with Enter, the chapter screen then whole) or the lesson playing.
    void expectLessonOutcome(CourseRun& run, Outcome expected, const std::string& what, bool titleBand) {
        const Image d = run.waitForDesktop(what + ": the error report or the lesson", [&](const Image& d) {
            return showsErrorReport(d) || (shows(d, CourseScreen::videoLesson) && withTitleBand(d) == titleBand);
        });
        const bool report = showsErrorReport(d);
        if (expected != Outcome::either) {
            EXPECT_EQ(report, expected == Outcome::errorReport) << what;
        }
        if (report) {
            run.key("Return");
            run.waitForDesktop(what + ": the chapter screen after the report",
                               [](const Image& d) { return shows(d, CourseScreen::chapter); });
        }
    }
    void expectCue(CourseRun& run, std::uint64_t mark, const std::string& name) {
        if (cuePlaysItself(GetParam())) {
            run.waitForSound(referenceSound(folder_ / name), mark, 0.8);
        } else {
            run.waitForSound(alert_, mark, 0.9);
        }
    }
    // From the main menu to the chapter screen; the first press gives the click cue.
    void toChapter(CourseRun& run) {
        run.click({545, 246});
        run.waitForDesktop("the section screen", [](const Image& d) { return shows(d, CourseScreen::section); });
        run.click({588, 354});
        run.waitForDesktop("the chapter screen", [](const Image& d) { return shows(d, CourseScreen::chapter); });
    }
    void startLessonOne(CourseRun& run) {
        run.click({708, 425});
        run.waitForDesktop("lesson 1", [](const Image& d) { return shows(d, CourseScreen::videoLesson); });
    }
    void next(CourseRun& run) { run.click({70, 139}); }

    fs::path folder_;
    ReferenceSound alert_ = alertSound();
};

TEST_P(MediaFaults, TheCourseReportsGoesOnAndEndsCleanly) {
    const Fault fault = GetParam();
    for (const char* name : {"klik.wav", "gong.wav", "1.avi", "2.bmp", "2.avi", "3.wav", "koniec.wav"}) {
        fs::remove(folder_ / name);
        damage(folder_, name, fault);
    }
    // As if FFmpeg's libraries were not installed: the demo media are all in
    // formats our own engine plays, and each fault must play out as it did.
    CourseRun run({.mediaFolder = folder_, .asNobody = fault == Fault::unreadable, .withoutFfmpeg = true});

    // The click cue, on the first press.
    std::uint64_t mark = run.audio().frames();
    run.press({545, 246});
    expectCue(run, mark, "klik.wav");
    run.release({545, 246});
    run.waitForDesktop("the section screen", [](const Image& d) { return shows(d, CourseScreen::section); });
    mend(folder_, "klik.wav");
    run.click({588, 354});
    run.waitForDesktop("the chapter screen", [](const Image& d) { return shows(d, CourseScreen::chapter); });

    // The gong, on the lesson's label; then lesson 1's video.
    mark = run.audio().frames();
    run.press({708, 425});
    expectCue(run, mark, "gong.wav");
    mend(folder_, "gong.wav");
    run.release({708, 425});
    expectLessonOutcome(run, videoOutcome(fault), "1.avi", false);
    if (shows(run.desktop(), CourseScreen::videoLesson)) {
        run.click({70, 196});  // MENU
        run.waitForDesktop("the main menu", [](const Image& d) { return shows(d, CourseScreen::mainMenu); });
        toChapter(run);
    }
    mend(folder_, "1.avi");

    // Lesson 2's title band, then its video.
    for (const char* name : {"2.bmp", "2.avi"}) {
        startLessonOne(run);
        next(run);
        expectLessonOutcome(run, std::string(name) == "2.bmp" ? pictureOutcome(fault) : videoOutcome(fault), name, true);
        if (shows(run.desktop(), CourseScreen::videoLesson)) {
            run.click({70, 196});
            run.waitForDesktop("the main menu", [](const Image& d) { return shows(d, CourseScreen::mainMenu); });
            toChapter(run);
        }
        mend(folder_, name);
    }

    // The tour's narration.
    startLessonOne(run);
    next(run);
    run.waitForDesktop("lesson 2", [](const Image& d) { return shows(d, CourseScreen::videoLesson) && withTitleBand(d); });
    mark = run.audio().frames();
    next(run);
    run.waitForDesktop("the screen tour", [](const Image& d) { return shows(d, CourseScreen::tour); });
    expectCue(run, mark, "3.wav");
    run.click({70, 196});
    run.waitForDesktop("the main menu", [](const Image& d) { return shows(d, CourseScreen::mainMenu); });

    // WYJŚCIE with the farewell damaged: the report if it cannot be played,
    // closed with Enter, and the end with status 0 all the same.
    const std::vector<std::string> before = listing(folder_);
    run.press({71, 198});
    run.release({71, 198});
    const auto until = std::chrono::steady_clock::now() + 60s;
    bool reported = false;
    while (run.program().running()) {
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "the course did not end after WYJŚCIE";
        try {
            if (showsErrorReport(run.desktop())) {
                reported = true;
                run.key("Return");
            }
        } catch (const std::exception&) {
            if (run.program().running()) throw;  // it ended while being looked at
        }
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_EQ(reported, !cuePlaysItself(fault)) << "the report of a farewell that cannot be played";
    EXPECT_EQ(run.waitForExit(), 0) << run.programErrors();
    EXPECT_TRUE(fs::is_empty(run.workFolder())) << "the program wrote into its working folder";
    EXPECT_TRUE(fs::is_empty(run.homeFolder())) << "the program wrote into its home folder";
    EXPECT_EQ(run.programErrors().find("Sanitizer"), std::string::npos) << run.programErrors();
    EXPECT_EQ(listing(folder_), before) << "the program wrote into its media folder";
}

INSTANTIATE_TEST_SUITE_P(Matrix, MediaFaults,
                         ::testing::Values(Fault::missing, Fault::empty, Fault::cutInHeader, Fault::cutInData,
                                           Fault::randomBytes, Fault::directory, Fault::unreadable,
                                           Fault::otherFormat, Fault::absurdHeader, Fault::fifo, Fault::deviceLink),
                         [](const auto& info) { return std::string(toString(info.param)); });

}  // namespace
}  // namespace e2e
