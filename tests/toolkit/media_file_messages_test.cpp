// The messages for a media file that cannot be used: the name the program
// gives the file and, in the same message, the file looked for on this
// machine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/error.h"
#include "platform/files/media_folder.h"
#include "platform/text/cp1250.h"
#include "tests/support/scenario.h"
#include "toolkit/media_player.h"
#include "toolkit/picture.h"

namespace {

namespace fs = std::filesystem;

class MediaFileMessages : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("wirsk-messages-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        platform::files::mount(platform::utf8ToCp1250("D:\\Kurs Ćwiczeń\\"), folder_);
    }
    void TearDown() override {
        platform::files::mount(platform::utf8ToCp1250("D:\\Kurs Ćwiczeń\\"), fs::path("/nonexistent"));
        fs::remove_all(folder_);
    }
    void write(const std::string& name, const std::string& bytes) { std::ofstream(folder_ / name, std::ios::binary) << bytes; }

    // The message of the error that `open` raises, in UTF-8.
    static std::string messageOf(const std::function<void()>& open) {
        try {
            open();
        } catch (const platform::Error& e) {
            return e.what();
        }
        return "(no error)";
    }

    testing_support::Scenario s;
    fs::path folder_;
};

TEST_F(MediaFileMessages, NameTheCoursesPathAndTheFileOnThisMachine) {
    write("zly.bmp", "BM this is no bitmap at all");
    write("zly.avi", std::string(4000, 'x'));
    fs::create_directories(folder_ / "katalog.avi");
    struct Case {
        const char* what;
        std::string file;  // as the program names it, in the media folder
        bool picture;
        std::string reason;
        std::string hostFile;
        bool putItThere;  // the message says where to put the file
    };
    const Case cases[] = {
        {"a missing picture", "brak.bmp", true, "nie ma takiego pliku.", "brak.bmp", true},
        {"a missing video", "BRAK.AVI", false, "nie ma takiego pliku.", "BRAK.AVI", true},
        {"a folder in the video's place", "katalog.avi", false, "nie ma takiego pliku.", "katalog.avi", true},
        {"a damaged picture, named in another case", "ZLY.BMP", true, "plik jest uszkodzony.", "zly.bmp", false},
        {"a damaged video", "zly.avi", false, "plik jest uszkodzony albo nie jest filmem AVI ani dźwiękiem WAVE.",
         "zly.avi", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string windowsPath = platform::utf8ToCp1250("D:\\Kurs Ćwiczeń\\" + c.file);
        toolkit::MediaPlayer player;
        const std::string said = messageOf([&] {
            if (c.picture) {
                (void)toolkit::Picture::fromFile(windowsPath);
            } else {
                player.setFileName(windowsPath);
                player.open();
            }
        });
        const std::string host = "„" + (folder_ / c.hostFile).string() + "”";
        EXPECT_EQ(said.rfind("Nie można otworzyć pliku „D:\\Kurs Ćwiczeń\\" + c.file + "”: " + c.reason, 0), 0u) << said;
        EXPECT_NE(said.find(host), std::string::npos) << said;
        EXPECT_EQ(said.find("umieść tam ten plik") != std::string::npos, c.putItThere) << said;
    }
}

}  // namespace
