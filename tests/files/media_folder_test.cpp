// The program's Windows paths find their files in the mounted host directory,
// ignoring letter case, and never a file outside it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/media_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::files::mount;
using platform::files::resolve;

// Each test gets a fresh host tree and a fresh mount of the Excel folder. The mounts themselves
// live outside the fixture and TearDown does not undo them, so a test must not count on a Windows
// folder being unmounted.
class MediaFolder : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's tree.
    // Directories come before files because an ofstream does not create them, and secret.wav lies
    // beside the mounted folder, exactly where "..\secret.wav" would lead.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("files_tests_" + std::to_string(::getpid()));
        media_ = root_ / "media";
        fs::create_directories(media_ / "sub");
        fs::create_directories(media_ / "dir.wav");
        for (const char* name : {"KLIK.WAV", "gong.wav", "Koniec.Wav", "2.bmp", "sub/x.wav"}) touch(media_ / name);
        touch(root_ / "secret.wav");
        mount("C:\\Program Files\\Wirsk\\Excel\\", media_);
    }
    void TearDown() override { fs::remove_all(root_); }
    // The temporary stream closes at the end of the statement, so the file is on disk when this
    // returns.
    static void touch(const fs::path& p) { std::ofstream(p) << "x"; }

    fs::path root_, media_;
};

// The expected path carries the host's spelling, not the one asked for: klik.wav must come back as
// KLIK.WAV.
TEST_F(MediaFolder, FindsFilesIgnoringCaseAndSeparatorKind) {
    const struct {
        const char* windowsPath;
        const char* hostName;
    } cases[] = {
        {"c:\\Program Files\\Wirsk\\Excel\\klik.wav", "KLIK.WAV"},
        {"C:\\PROGRAM FILES\\WIRSK\\EXCEL\\Klik.Wav", "KLIK.WAV"},
        {"c:/program files/wirsk/excel/gong.wav", "gong.wav"},
        {"C:\\Program Files/Wirsk\\Excel/KONIEC.WAV", "Koniec.Wav"},
        {"C:\\Program Files\\Wirsk\\Excel\\\\2.BMP", "2.bmp"},
    };
    for (const auto& c : cases) {
        const auto found = resolve(c.windowsPath);
        // An assertion, because the next line dereferences the result.
        ASSERT_TRUE(found.has_value()) << c.windowsPath;
        EXPECT_EQ(*found, media_ / c.hostName) << c.windowsPath;
    }
}

TEST_F(MediaFolder, NamesNothingOutsideTheFolderOrMissing) {
    for (const char* path : {
             "C:\\Program Files\\Wirsk\\Excel\\missing.wav",     // no such file
             "C:\\Program Files\\Wirsk\\Excel\\dir.wav",         // a directory
             "C:\\Program Files\\Wirsk\\Excel\\",                // no file part
             "C:\\Program Files\\Wirsk\\Excel\\..",              // the parent
             "C:\\Program Files\\Wirsk\\Excel\\.",
             "C:\\Program Files\\Wirsk\\Excel\\..\\secret.wav",  // stepping out
             "C:\\Program Files\\Wirsk\\Excel\\sub\\x.wav",      // a folder further down
             "C:\\Program Files\\Wirsk\\Excel/sub/x.wav",
             "C:\\Program Files\\Wirsk\\klik.wav",               // the folder above
             "C:\\Program Files\\Wirsk\\Excelx\\klik.wav",       // a longer folder name
             "D:\\Program Files\\Wirsk\\Excel\\klik.wav",        // another drive
             "klik.wav",                                         // no folder at all
             "",
         }) {
        EXPECT_FALSE(resolve(path).has_value()) << path;
    }
    using namespace std::string_view_literals;
    // The sv literal keeps the zero byte and the text behind it. A plain C string would end at
    // klik.wav, which is found.
    EXPECT_FALSE(resolve("C:\\Program Files\\Wirsk\\Excel\\klik.wav\0.txt"sv).has_value());
}

TEST_F(MediaFolder, ExactSpellingWinsOverOtherCase) {
    // On a case-sensitive file system this stands beside KLIK.WAV as a second file.
    touch(media_ / "klik.wav");
    EXPECT_EQ(resolve("C:\\Program Files\\Wirsk\\Excel\\klik.wav"), media_ / "klik.wav");
    EXPECT_EQ(resolve("C:\\Program Files\\Wirsk\\Excel\\KLIK.WAV"), media_ / "KLIK.WAV");
    // Neither spelt so: the same choice every time, whatever the listing order.
    EXPECT_EQ(resolve("C:\\Program Files\\Wirsk\\Excel\\Klik.wav"), media_ / "KLIK.WAV");
}

TEST_F(MediaFolder, LaterMountReplacesEarlierAndOthersStayApart) {
    const fs::path other = root_ / "other";
    fs::create_directories(other);
    touch(other / "klik.wav");
    // Same folder as in SetUp despite the other case, slashes and missing final separator.
    mount("c:/program files/wirsk/excel", other);
    EXPECT_EQ(resolve("C:\\Program Files\\Wirsk\\Excel\\KLIK.WAV"), other / "klik.wav");
    // gong.wav exists only in the earlier directory, so a new mount replaces the old one and does
    // not fall back to it.
    EXPECT_FALSE(resolve("C:\\Program Files\\Wirsk\\Excel\\gong.wav").has_value());

    // A drive root can be mounted too, and the same host directory may serve two Windows folders.
    mount("E:\\", media_);
    EXPECT_EQ(resolve("e:\\gong.wav"), media_ / "gong.wav");
    EXPECT_EQ(resolve("C:\\Program Files\\Wirsk\\Excel\\klik.wav"), other / "klik.wav");
}

TEST_F(MediaFolder, MountedDirectoryThatIsGoneFindsNothing) {
    // This directory is never created; the lookup has to give an empty result, not an exception.
    mount("C:\\Gone", root_ / "gone");
    EXPECT_FALSE(resolve("C:\\Gone\\klik.wav").has_value());
}

}  // namespace
