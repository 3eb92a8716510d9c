// The messages for a media file that cannot be used: the name the program
// gives the file, what is really wrong with it, and the file looked for on
// this machine. A FIFO or a device in a file's place is told without being
// read, and the video engine is not given it.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/error.h"
#include "platform/files/media_folder.h"
#include "platform/text/cp1250.h"
#include "tests/support/as_nobody.h"
#include "tests/support/scenario.h"
#include "toolkit/media_player.h"
#include "toolkit/picture.h"

namespace {

namespace fs = std::filesystem;

const std::string kFolder = "D:\\Kurs Ćwiczeń\\";

class MediaFileMessages : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("wirsk-messages-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        platform::files::mount(platform::utf8ToCp1250(kFolder), folder_);
    }
    void TearDown() override {
        platform::files::mount(platform::utf8ToCp1250(kFolder), fs::path("/nonexistent"));
        fs::remove_all(folder_);
    }
    void write(const std::string& name, const std::string& bytes) { std::ofstream(folder_ / name, std::ios::binary) << bytes; }

    // The message of the error that opening the file (as the program names
    // it, in the media folder) raises, in UTF-8.
    std::string messageFor(const std::string& file, bool picture) {
        const std::string windowsPath = platform::utf8ToCp1250(kFolder + file);
        try {
            if (picture) {
                (void)toolkit::Picture::fromFile(windowsPath);
            } else {
                toolkit::MediaPlayer player;
                player.setFileName(windowsPath);
                player.open();
            }
        } catch (const platform::Error& e) {
            return e.what();
        }
        return "(no error)";
    }
    // The whole message for `file`: the reason, then where the file lies or is looked for.
    std::string expected(const std::string& file, const std::string& reason, const std::string& hostName) const {
        const std::string host = "„" + (folder_ / hostName).string() + "”";
        const std::string opening = "Nie można otworzyć pliku „" + kFolder + file + "”: " + reason;
        if (reason == "nie ma takiego pliku.")
            return opening + " Na tym komputerze program szuka go jako " + host + ": umieść tam ten plik.";
        return opening + " Na tym komputerze to " + host + ".";
    }

    testing_support::Scenario s;
    fs::path folder_;
};

TEST_F(MediaFileMessages, SayWhatIsReallyWrongAndWhereTheFileIs) {
    write("zly.bmp", "BM this is no bitmap at all");
    write("zly.avi", std::string(4000, 'x'));
    fs::create_directories(folder_ / "katalog.avi");
    ASSERT_EQ(::mkfifo((folder_ / "kolejka.avi").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((folder_ / "kolejka.bmp").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", folder_ / "zero.bmp");
    fs::create_symlink("/dev/zero", folder_ / "zero.avi");
    fs::create_symlink("gone.avi", folder_ / "bez-celu.avi");
    fs::create_symlink("petla-b.bmp", folder_ / "petla.bmp");
    fs::create_symlink("petla.bmp", folder_ / "petla-b.bmp");
    struct Case {
        const char* what;
        std::string file;  // as the program names it
        bool picture;
        std::string reason;
        std::string hostName;
    };
    const std::string fifo = "to nie zwykły plik, lecz kolejka FIFO.";
    const std::string zero = "to dowiązanie symboliczne do „/dev/zero”, a to nie zwykły plik, lecz urządzenie znakowe.";
    const Case cases[] = {
        {"a missing picture", "brak.bmp", true, "nie ma takiego pliku.", "brak.bmp"},
        {"a missing video", "BRAK.AVI", false, "nie ma takiego pliku.", "BRAK.AVI"},
        {"a folder in the video's place", "katalog.avi", false, "to nie plik, lecz folder.", "katalog.avi"},
        {"a FIFO in the video's place, named in another case", "KOLEJKA.AVI", false, fifo, "kolejka.avi"},
        {"a FIFO in the picture's place", "kolejka.bmp", true, fifo, "kolejka.bmp"},
        {"a link to a device in the picture's place", "zero.bmp", true, zero, "zero.bmp"},
        {"a link to a device in the video's place", "zero.avi", false, zero, "zero.avi"},
        {"a link that leads nowhere", "bez-celu.avi", false, "to dowiązanie symboliczne do „gone.avi”, którego nie ma.",
         "bez-celu.avi"},
        {"links in a loop", "petla.bmp", true,
         "to dowiązanie symboliczne do „petla-b.bmp”, a dowiązania prowadzą od niego w kółko, do żadnego pliku.", "petla.bmp"},
        {"a damaged picture, named in another case", "ZLY.BMP", true, "plik jest uszkodzony.", "zly.bmp"},
        {"a damaged video", "zly.avi", false, "plik jest uszkodzony albo nie jest filmem AVI ani dźwiękiem WAVE.", "zly.avi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(messageFor(c.file, c.picture), expected(c.file, c.reason, c.hostName));
    }
}

// A file this user may not read names the user, its mode and its owner.
// Root reads every file: then the files are opened as nobody.
TEST_F(MediaFileMessages, AFileThatMayNotBeReadNamesTheUserAndTheMode) {
    write("tajny.bmp", "BM");
    write("tajny.avi", "RIFF");
    const bool root = ::geteuid() == 0;
    for (const char* name : {"tajny.bmp", "tajny.avi"})
        fs::permissions(folder_ / name, root ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
    const testing_support::ChildRun run = testing_support::runAsNobody(
        [&] { return messageFor("tajny.bmp", true) + "\n" + messageFor("tajny.avi", false); });
    if (!run.output) GTEST_SKIP() << run.whyNot;
    const passwd* self = ::getpwuid(::geteuid());
    ASSERT_NE(self, nullptr);
    const std::string owner = self->pw_name;
    const std::string reason = "użytkownik „" + std::string(root ? "nobody" : owner) + "” nie ma prawa go czytać (prawa pliku: " +
                               (root ? "-rw------- (0600)" : "---------- (0000)") + ", właściciel: " + owner + ").";
    EXPECT_EQ(*run.output, expected("tajny.bmp", reason, "tajny.bmp") + "\n" + expected("tajny.avi", reason, "tajny.avi"));
}

}  // namespace
