// What lies at a host path, told in words the user can act on, and opening
// for reading that takes nothing but a regular file: a FIFO does not block
// it, a device is not read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "platform/error.h"
#include "platform/files/host_file.h"
#include "tests/support/as_nobody.h"

namespace {

namespace fs = std::filesystem;
using platform::files::checkFile;
using platform::files::EntryKind;
using platform::files::ReadOnlyFile;

class HostFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("host_file_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "folder");
        std::ofstream(dir_ / "plain.wav") << "RIFF";
        ASSERT_EQ(::mkfifo((dir_ / "fifo.wav").c_str(), 0644), 0);
        fs::create_symlink("/dev/zero", dir_ / "zero.wav");
        fs::create_symlink("gone.wav", dir_ / "dangling.wav");
        fs::create_symlink("loop-b.wav", dir_ / "loop-a.wav");
        fs::create_symlink("loop-a.wav", dir_ / "loop-b.wav");
        fs::create_symlink("fifo.wav", dir_ / "to-fifo.wav");
        fs::create_symlink("plain.wav", dir_ / "to-plain.wav");
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_ / "closed", fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

// Opening never waits for a FIFO's writer: each check must end at once.
platform::files::FileCheck checkWithin(const fs::path& path, std::chrono::seconds limit) {
    auto task = std::make_shared<std::packaged_task<platform::files::FileCheck()>>([path] { return checkFile(path); });
    auto result = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    if (result.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "looking at " << path << " blocked";
        std::_Exit(1);  // the blocked thread would hold the test for ever
    }
    return result.get();
}

TEST_F(HostFile, EachKindOfEntryIsToldAsWhatItIs) {
    const struct {
        const char* name;
        EntryKind kind;
        std::string problem;
    } cases[] = {
        {"plain.wav", EntryKind::regularFile, ""},
        {"to-plain.wav", EntryKind::regularFile, ""},
        {"missing.wav", EntryKind::missing, "nie ma takiego pliku."},
        {"plain.wav/inside.wav", EntryKind::missing, "nie ma takiego pliku: część ścieżki nie jest folderem."},
        {"folder", EntryKind::folder, "to nie plik, lecz folder."},
        {"fifo.wav", EntryKind::fifo, "to nie zwykły plik, lecz kolejka FIFO."},
        {"to-fifo.wav", EntryKind::fifo, "to dowiązanie symboliczne do „fifo.wav”, a to nie zwykły plik, lecz kolejka FIFO."},
        {"zero.wav", EntryKind::characterDevice,
         "to dowiązanie symboliczne do „/dev/zero”, a to nie zwykły plik, lecz urządzenie znakowe."},
        {"dangling.wav", EntryKind::danglingLink, "to dowiązanie symboliczne do „gone.wav”, którego nie ma."},
        {"loop-a.wav", EntryKind::linkLoop,
         "to dowiązanie symboliczne do „loop-b.wav”, a dowiązania prowadzą od niego w kółko, do żadnego pliku."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::files::FileCheck check = checkWithin(dir_ / c.name, std::chrono::seconds(10));
        EXPECT_EQ(check.kind, c.kind);
        EXPECT_EQ(check.problem, c.problem);
        // Opening refuses with the same words, naming the file.
        try {
            ReadOnlyFile file(dir_ / c.name);
            EXPECT_TRUE(c.problem.empty()) << "opened";
            EXPECT_EQ(file.readAll(), (std::vector<unsigned char>{'R', 'I', 'F', 'F'}));
        } catch (const platform::Error& e) {
            EXPECT_EQ(std::string(e.what()), "Nie można otworzyć pliku „" + (dir_ / c.name).string() + "”: " + c.problem);
            EXPECT_EQ(e.reason(), c.problem);
        }
    }
}

// A file or folder this user may not read names the user, the mode and the
// owner. Root reads everything: the checks then run as nobody.
TEST_F(HostFile, WhatMayNotBeReadNamesTheUserAndTheMode) {
    std::ofstream(dir_ / "secret.wav") << "RIFF";
    // Owner-only, as files copied by root often are: unreadable for nobody.
    // For their owner (a test not run as root) only mode 0 is.
    const bool root = ::geteuid() == 0;
    fs::permissions(dir_ / "secret.wav", root ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
    fs::create_directories(dir_ / "closed");
    std::ofstream(dir_ / "closed" / "inner.wav") << "RIFF";
    fs::permissions(dir_ / "closed", root ? fs::perms::owner_all : fs::perms::none);
    const testing_support::ChildRun run = testing_support::runAsNobody([&] {
        std::string out;
        for (const char* name : {"secret.wav", "closed/inner.wav"}) {
            const auto check = checkFile(dir_ / name);
            out += std::to_string(static_cast<int>(check.kind)) + " " + check.problem + "\n";
            try {
                ReadOnlyFile file(dir_ / name);
                out += "opened\n";
            } catch (const platform::Error& e) {
                out += e.reason() == check.problem ? "refused alike\n" : "refused otherwise\n";
            }
        }
        return out;
    });
    if (!run.output) GTEST_SKIP() << run.whyNot;
    // The files are this process's own; the child reads them as nobody, or as this same user.
    const passwd* self = ::getpwuid(::geteuid());
    ASSERT_NE(self, nullptr);
    const std::string owner = self->pw_name;
    const std::string user = root ? "nobody" : owner;
    const std::string fileMode = root ? "-rw------- (0600)" : "---------- (0000)";
    const std::string folderMode = root ? "drwx------ (0700)" : "d--------- (0000)";
    const std::string notPermitted = std::to_string(static_cast<int>(EntryKind::notPermitted));
    EXPECT_EQ(*run.output,
              notPermitted + " użytkownik „" + user + "” nie ma prawa go czytać (prawa pliku: " + fileMode + ", właściciel: " + owner + ").\n"
              "refused alike\n" +
              notPermitted + " użytkownik „" + user + "” nie ma dostępu do folderu „" + (dir_ / "closed").string() +
              "” (prawa folderu: " + folderMode + ", właściciel: " + owner + ").\n"
              "refused alike\n");
}

}  // namespace
