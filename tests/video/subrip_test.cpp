// The SubRip caption reader: entries, times, the two encodings, damaged
// lines skipped and reported once, and the lookups the caption component uses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "platform/video/subrip.h"

namespace {

using namespace std::chrono_literals;
using platform::Duration;
using platform::video::Captions;
using platform::video::parseSubRip;

std::vector<std::string> texts(const Captions& c) {
    std::vector<std::string> out;
    for (const auto& e : c.entries) out.push_back(e.text);
    return out;
}

TEST(SubRip, ReadsEntriesWithTheirTimesAndLines) {
    const Captions c = parseSubRip(
        "\xEF\xBB\xBF"
        "1\r\n00:00:00,600 --> 00:00:03,627\r\nWitamy w kursie.\r\n\r\n"
        "2\r\n00:01:03,627 --> 01:00:09,435 X1:40 X2:600\r\nDwa\r\nwiersze\r\n");
    ASSERT_EQ(c.entries.size(), 2u);
    EXPECT_EQ(c.entries[0].start, 600ms);
    EXPECT_EQ(c.entries[0].end, 3627ms);
    EXPECT_EQ(c.entries[0].text, "Witamy w kursie.");
    EXPECT_EQ(c.entries[1].start, 63627ms);
    EXPECT_EQ(c.entries[1].end, 3609435ms);
    EXPECT_EQ(c.entries[1].text, "Dwa\nwiersze") << "the last entry needs no blank line after it";
    EXPECT_EQ(c.skippedLines, 0);
    EXPECT_FALSE(c.windows1250);
}

TEST(SubRip, TellsWindows1250FromUtf8) {
    const Captions utf8 = parseSubRip("1\n00:00:01,000 --> 00:00:02,000\nZażółć gęślą jaźń\n");
    EXPECT_FALSE(utf8.windows1250);
    const Captions cp1250 = parseSubRip("1\n00:00:01,000 --> 00:00:02,000\nZa\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\n");
    EXPECT_TRUE(cp1250.windows1250);
    EXPECT_EQ(texts(cp1250), texts(utf8));
}

// Damaged entries go, with their text; the rest stays, and where the first
// bad line was is known for the report.
TEST(SubRip, SkipsDamagedEntriesAndKeepsTheRest) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> kept;
        int skipped;
        int first;
    };
    const Case cases[] = {
        {"a time line that is no time",
         "1\n00:00:01,000 -> 00:00:02,000\nzła strzałka\n\n2\n00:00:03,000 --> 00:00:04,000\ndobre\n", {"dobre"}, 2, 2},
        {"an end before its start", "1\n00:00:05,000 --> 00:00:04,000\nwstecz\n\n00:00:06,000 --> 00:00:07,000\nbez numeru\n",
         {"bez numeru"}, 2, 2},
        {"minutes beyond 59", "00:61:00,000 --> 00:62:00,000\nnie\n\n00:00:01.500 --> 00:00:02,000\nkropka\n", {"kropka"}, 2, 1},
        {"stray text between entries", "tekst bez czasu\n\n00:00:01,000 --> 00:00:02,000\njest\n", {"jest"}, 1, 1},
        {"an entry without text", "00:00:01,000 --> 00:00:02,000\n\n00:00:03,000 --> 00:00:04,000\npo\n", {"po"}, 0, 0},
        {"nothing at all", "", {}, 0, 0},
        {"a lone time cut short", "1\n00:00:01,0", {}, 1, 2},
    };
    for (const Case& k : cases) {
        const Captions c = parseSubRip(k.text);
        EXPECT_EQ(texts(c), k.kept) << k.what;
        EXPECT_EQ(c.skippedLines, k.skipped) << k.what;
        EXPECT_EQ(c.firstSkippedLine, k.first) << k.what;
    }
}

TEST(SubRip, FindsTheCaptionOfTheMomentAndTheNextChange) {
    const Captions c = parseSubRip(
        "00:00:01,000 --> 00:00:02,000\njeden\n\n"
        "00:00:03,000 --> 00:00:05,000\ndwa\n\n"
        "00:00:04,000 --> 00:00:04,500\nnakładka\n");
    const auto at = [&](Duration t) -> std::string {
        const auto* e = c.at(t);
        return e ? e->text : "";
    };
    EXPECT_EQ(at(999ms), "");
    EXPECT_EQ(at(1000ms), "jeden");
    EXPECT_EQ(at(1999ms), "jeden");
    EXPECT_EQ(at(2000ms), "") << "the end is not part of it";
    EXPECT_EQ(at(4200ms), "nakładka") << "the latest begun of two that overlap";
    EXPECT_EQ(at(4600ms), "dwa");
    EXPECT_EQ(c.nextChange(0ms), Duration(1000ms));
    EXPECT_EQ(c.nextChange(1500ms), Duration(2000ms));
    EXPECT_EQ(c.nextChange(3500ms), Duration(4000ms));
    EXPECT_EQ(c.nextChange(4200ms), Duration(4500ms));
    EXPECT_EQ(c.nextChange(5000ms), std::nullopt);
}

TEST(SubRip, LoadingReportsSkippedLinesOnceAndAMissingFileIsNone) {
    const auto file = std::filesystem::path(::testing::TempDir()) / ("zle-" + std::to_string(::getpid()) + ".srt");
    std::ofstream(file, std::ios::binary) << "x\ny\n\n00:00:01,000 --> 00:00:02,000\ndobre\n\nz\n";
    testing::internal::CaptureStderr();
    const auto loaded = platform::video::loadSubRip(file, "zle.srt");
    const auto again = platform::video::loadSubRip(file, "zle.srt");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->skippedLines, 3);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(texts(*loaded), std::vector<std::string>{"dobre"});
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "once, though read twice: " << err;
    EXPECT_NE(err.find("zle.srt"), std::string::npos) << err;
    EXPECT_NE(err.find("3"), std::string::npos) << "the count of skipped lines: " << err;
    EXPECT_FALSE(platform::video::loadSubRip(file.parent_path() / "nie-ma.srt", "nie-ma.srt").has_value());
    std::filesystem::remove(file);
}

}  // namespace
