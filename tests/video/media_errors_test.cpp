// Files that cannot be played are refused at open with a Polish message
// naming the file; damaged files that do open play what they hold and end
// cleanly. Never a crash or a hang.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/error.h"
#include "platform/video/media.h"
#include "virtual_time.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using platform::video::Media;
using platform::video::Mode;
using platform::Duration;
using platform::Time;
using video_test::VirtualTime;

// A file that cannot be opened gives an empty vector, not an error, since the iterator over a
// failed stream is at its end at once.
std::vector<char> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MediaErrors : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        // Tests within one process reuse the name, so TearDown has to empty it between them.
        dir_ = fs::path(testing::TempDir()) / ("video_errors_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The error code keeps a failed cleanup from throwing and failing a test that passed. A
        // file stripped of its permissions can still be removed, as that takes rights on the
        // directory only.
        fs::permissions(dir_, fs::perms::all, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path write(const std::string& name, const std::vector<char>& bytes) {
        const fs::path path = dir_ / name;
        // The stream is a temporary, destroyed at the end of this statement, so the bytes are
        // flushed and the file closed before a caller opens the path.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // The message of the error opening `path` raises; empty if it opens.
    std::string openError(const fs::path& path) {
        try {
            Media media(path, t_.mixer(), t_.clock(), {.deterministic = true});
        } catch (const platform::Error& e) {
            return e.what();
        }
        // An empty string stands for a successful open, so a test that compares the result with a
        // message also fails when the file opens.
        return {};
    }
    // Plays `path` if it opens; true if it was refused or played to a clean end.
    void expectRefusedOrEndsCleanly(const fs::path& path) {
        // The optional lets construction happen inside the try while the player lives on after it,
        // so an error thrown later, during play, is not mistaken for a refusal.
        std::optional<Media> media;
        try {
            media.emplace(path, t_.mixer(), t_.clock(), platform::video::MediaOptions{.deterministic = true});
        } catch (const platform::Error& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
            return;
        }
        media->play();
        // The limit is in virtual time: 5 s in steps of 100 ms is at most 50 rounds. A player that
        // never stops leaves the loop still playing and fails the check below. Asking for the
        // picture in each round exercises that path on damaged data too.
        const Time limit = t_.now() + 5s;
        while (media->mode() == Mode::playing && t_.now() < limit) {
            t_.advance(100ms);
            (void)media->frame();
        }
        EXPECT_EQ(media->mode(), Mode::stopped) << path;
    }

    VirtualTime t_;
    fs::path dir_;
};

TEST_F(MediaErrors, MissingFile) {
    const fs::path path = dir_ / "brak.avi";
    const std::string message = openError(path);
    EXPECT_EQ(message, "Nie można otworzyć pliku „" + path.string() + "”: plik nie istnieje.");
}

TEST_F(MediaErrors, NotAFile) {
    // The directory exists, so the message must say that it cannot be read, not that it is
    // missing.
    EXPECT_EQ(openError(dir_), "Nie można otworzyć pliku „" + dir_.string() + "”: pliku nie można odczytać.");
}

TEST_F(MediaErrors, UnreadableFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    // The content is a copy of a clip that other tests open, which leaves the permissions as the
    // reason for the refusal.
    const fs::path path = write("zamkniety.avi", readFile(video_test::clip("count_2s.avi")));
    fs::permissions(path, fs::perms::none);
    EXPECT_EQ(openError(path), "Nie można otworzyć pliku „" + path.string() + "”: pliku nie można odczytać.");
}

TEST_F(MediaErrors, EmptyGarbageAndForeignFilesAreRefused) {
    // The fixed seed gives the same garbage in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<char> garbage(4096);
    for (char& c : garbage) c = static_cast<char>(random());
    std::vector<char> riffGarbage = garbage;
    const std::string header = "RIFF\x00\x10\x00\x00" "AVI LIST";
    std::copy(header.begin(), header.end(), riffGarbage.begin());
    const std::string text = "To nie jest film.\n";
    const std::string png = "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR";

    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::vector<char>>>{
             {"pusty.avi", {}},
             {"smieci.avi", garbage},
             {"riff.avi", riffGarbage},
             {"tekst.wav", {text.begin(), text.end()}},
             {"obraz.avi", {png.begin(), png.end()}},
         }) {
        const fs::path path = write(name, bytes);
        EXPECT_EQ(openError(path), "Nie można otworzyć pliku „" + path.string() +
                                       "”: plik jest uszkodzony albo nie jest filmem AVI ani dźwiękiem WAVE.")
            << name;
    }
}

// The player is chosen by the content, not by the name.
TEST_F(MediaErrors, ContentNotNameDecides) {
    const fs::path path = write("dzwiek.avi", readFile(video_test::clip("pcm8.wav")));
    Media media(path, t_.mixer(), t_.clock(), {.deterministic = true});
    EXPECT_FALSE(media.hasVideo());
    EXPECT_TRUE(media.hasAudio());
}

TEST_F(MediaErrors, TruncatedFilesAreRefusedOrEndCleanly) {
    const std::vector<char> whole = readFile(video_test::clip("count_2s.avi"));
    // This guards the arithmetic below: with more than 4000 bytes, half is at least 2000 and the
    // size less 200 cannot wrap below zero, so each cut lies inside the file.
    ASSERT_GT(whole.size(), 4000u);
    for (const std::size_t size : {std::size_t{12}, std::size_t{300}, std::size_t{2000}, whole.size() / 2,
                                   whole.size() - 200}) {
        SCOPED_TRACE(size);
        const std::vector<char> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        expectRefusedOrEndsCleanly(write("obciety_" + std::to_string(size) + ".avi", part));
    }
}

TEST_F(MediaErrors, HalfAFilePlaysItsFirstHalf) {
    const std::vector<char> whole = readFile(video_test::clip("count_2s.avi"));
    // The headers are copied unchanged, so they still claim the length of the whole clip while the
    // data stops halfway.
    const std::vector<char> half(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    Media media(write("polowa.avi", half), t_.mixer(), t_.clock(), {.deterministic = true});
    media.play();
    const Time limit = t_.now() + 5s;
    while (media.mode() == Mode::playing && t_.now() < limit) t_.advance(100ms);
    EXPECT_EQ(media.mode(), Mode::stopped);
    // Half of two seconds is about 1 s; the wide bounds allow for bytes spread unevenly over time.
    // The position and the last picture must survive the stop, since a return to zero would break
    // the lower bound.
    EXPECT_GT(media.position(), 300ms);
    EXPECT_LT(media.position(), 1800ms);
    EXPECT_FALSE(media.frame().empty());
}

TEST_F(MediaErrors, DamagedDataInsideTheFileEndsCleanly) {
    std::vector<char> bytes = readFile(video_test::clip("count_2s.avi"));
    // One generator serves the whole list, so the damage to a clip depends on the clips before it.
    // Reordering the list or adding to it changes what later clips receive.
    std::mt19937 random(11);
    for (const std::string name : {"count_2s.avi", "msvideo1_msadpcm.avi", "mpeg4_pcm16.avi", "msvideo1_ima.avi", "cinepak_pcm8.avi",
                                   "msrle.avi", "ima_adpcm.wav", "ms_adpcm.wav"}) {
        SCOPED_TRACE(name);
        // Each clip starts from fresh bytes. The damage falls at offsets 600, 697, 794 and so on,
        // even and odd by turns; a file of 600 bytes or fewer is left as it is.
        bytes = readFile(video_test::clip(name));
        // Past the headers: every 97th byte of the rest scrambled.
        for (std::size_t i = std::min<std::size_t>(bytes.size(), 600); i < bytes.size(); i += 97)
            bytes[i] = static_cast<char>(random());
        expectRefusedOrEndsCleanly(write("uszkodzony_" + name, bytes));
    }
}

}  // namespace
