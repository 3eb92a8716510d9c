// The SubRip caption reader: entries, times, the two encodings, damaged
// lines skipped and reported once, and the lookups the caption component uses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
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
    // The byte-order mark is a literal of its own because a hex escape takes in all hex digits
    // that follow: "\xBF1" would be read as one escape.
    const Captions c = parseSubRip(
        "\xEF\xBB\xBF"
        "1\r\n00:00:00,600 --> 00:00:03,627\r\nWitamy w kursie.\r\n\r\n"
        "2\r\n00:01:03,627 --> 01:00:09,435 X1:40 X2:600\r\nDwa\r\nwiersze\r\n");
    ASSERT_EQ(c.entries.size(), 2u);
    EXPECT_EQ(c.entries[0].start, 600ms);
    EXPECT_EQ(c.entries[0].end, 3627ms);
    EXPECT_EQ(c.entries[0].text, "Witamy w kursie.");
    // 00:01:03,627 is 63 s and 627 ms; the end, 01:00:09,435, is 3600000 + 9000 + 435 ms. The
    // coordinates after the end time are passed over and do not make the time line a damaged one.
    EXPECT_EQ(c.entries[1].start, 63627ms);
    EXPECT_EQ(c.entries[1].end, 3609435ms);
    EXPECT_EQ(c.entries[1].text, "Dwa\nwiersze") << "the last entry needs no blank line after it";
    EXPECT_EQ(c.skippedLines, 0);
    EXPECT_FALSE(c.windows1250);
}

// An entry's place comes from its first \an tag: 7, 8 and 9 give the top, the others tried here
// the bottom. What is not a complete, known tag stays in the text: an unclosed brace, <x>, or
// braces without a backslash.
TEST(SubRip, KeepsThePositionTagsAsThePlaceAndDropsEveryOtherTag) {
    using platform::video::CaptionPlace;
    struct Case {
        const char* text;  // an entry's lines
        const char* shown;
        CaptionPlace place;
    };
    // Some rows test more than one rule. In "{\\an7}lewo {\\an9}" the space left before the
    // dropped second tag is trimmed as well. With \an3 before \an8 the first decides, so the place
    // is the bottom. In "{\\i1\\an8\\pos(10,20)}" the place has to be found among other tags in
    // one pair of braces.
    const Case cases[] = {
        {"{\\an8}Na górze", "Na górze", CaptionPlace::top},
        {"{\\an2}Na dole", "Na dole", CaptionPlace::bottom},
        {"{\\an7}lewo {\\an9}", "lewo", CaptionPlace::top},
        {"Dwa\n{\\an8}wiersze", "Dwa\nwiersze", CaptionPlace::top},  // on a later line too
        {"{\\an3}{\\an8}pierwszy wygrywa", "pierwszy wygrywa", CaptionPlace::bottom},
        {"{\\i1\\an8\\pos(10,20)}razem", "razem", CaptionPlace::top},
        {"{\\an5}środek", "środek", CaptionPlace::bottom},  // a middle is not drawn: as without a tag
        {"<i>kursywa</i> i <B>gruby</B>", "kursywa i gruby", CaptionPlace::bottom},
        {"<font color=\"#ffff00\" face=\"Arial\">żółty</font>", "żółty", CaptionPlace::bottom},
        {"<u>a</u><s>b</s>{\\b1}c{\\b0}", "abc", CaptionPlace::bottom},
        {"2 < 3 > 1 <x> {bez ukośnika}", "2 < 3 > 1 <x> {bez ukośnika}", CaptionPlace::bottom},
        {"niedomknięty {\\an8 i <i", "niedomknięty {\\an8 i <i", CaptionPlace::bottom},
        {"<i></i>\ntekst", "tekst", CaptionPlace::bottom},  // a line of tags alone is no line
    };
    for (const Case& k : cases) {
        // A second, plain entry follows each text, so that a place carried over from the first
        // entry, or an unclosed tag that swallowed what comes after it, would show.
        const Captions c = parseSubRip(std::string("1\n00:00:01,000 --> 00:00:02,000\n") + k.text +
                                       "\n\n2\n00:00:03,000 --> 00:00:04,000\nnastępny\n");
        ASSERT_EQ(c.entries.size(), 2u) << k.text;
        EXPECT_EQ(c.entries[0].text, k.shown) << k.text;
        EXPECT_EQ(c.entries[0].place, k.place) << k.text;
        EXPECT_EQ(c.entries[1].place, CaptionPlace::bottom) << k.text << ": the next entry has a place of its own";
    }
    // This case stands outside the table because the loop there requires two entries, while here
    // none may remain.
    EXPECT_TRUE(parseSubRip("1\n00:00:01,000 --> 00:00:02,000\n{\\an8}<i></i>\n").entries.empty())
        << "an entry of tags alone shows nothing";
}

TEST(SubRip, TellsWindows1250FromUtf8) {
    const Captions utf8 = parseSubRip("1\n00:00:01,000 --> 00:00:02,000\nZażółć gęślą jaźń\n");
    EXPECT_FALSE(utf8.windows1250);
    // The same sentence in Windows-1250. After "Za" comes 0xBF, in UTF-8 a continuation byte
    // without a lead, so the text cannot be UTF-8. Equal texts then show that the entries hold
    // UTF-8 whichever encoding the file had.
    const Captions cp1250 = parseSubRip("1\n00:00:01,000 --> 00:00:02,000\nZa\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\n");
    EXPECT_TRUE(cp1250.windows1250);
    EXPECT_EQ(texts(cp1250), texts(utf8));
}

// An entry as one line: its times in milliseconds and its text.
std::vector<std::string> entries(const Captions& c) {
    // Gives strings such as "1000-2000 jeden", so that one comparison of vectors covers times,
    // texts, order and the number of entries. The cast to milliseconds loses nothing here, as the
    // times in these files have three decimals.
    std::vector<std::string> out;
    for (const auto& e : c.entries)
        out.push_back(std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(e.start).count()) + "-" +
                      std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(e.end).count()) + " " + e.text);
    return out;
}

// The bytes of a file exactly, with nothing after them to read by mistake.
Captions parseExactly(std::string_view text) {
    // A string literal has a zero byte after its last character, which a parser reading one byte
    // too far would meet unnoticed. This buffer has exactly the text's size, so such a read leaves
    // the allocation, where a memory checker can report it.
    std::vector<std::byte> bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    return parseSubRip(bytes);
}

// The layouts real SubRip files have, as the writers of captions make them.
TEST(SubRip, ReadsEveryLayoutThatRealFilesHave) {
    struct Case {
        const char* what;
        std::string_view text;
        std::vector<std::string> read;
    };
    // A line of digits is an entry's number only when a time line comes directly after it. So in
    // "dwa\ntrzy\n3\n" the 3 belongs to the next entry even without a blank line, while 1998 after
    // "Rok" has a blank line below it and stays text. The numbers' values play no part: 7, 3, 3 is
    // read like any other. Entries are ordered by start, and equal starts keep the file's order:
    // 1000-2000 stays before 1000-1500 because it was written first.
    const Case cases[] = {
        {"the plain form", "1\n00:00:01,000 --> 00:00:02,000\njeden\n\n2\n00:00:03,000 --> 00:00:04,000\ndwa\n",
         {"1000-2000 jeden", "3000-4000 dwa"}},
        {"no blank line between entries",
         "1\n00:00:01,000 --> 00:00:02,000\njeden\n2\n00:00:03,000 --> 00:00:04,000\ndwa\ntrzy\n3\n"
         "00:00:05,000 --> 00:00:06,000\ncztery\n",
         {"1000-2000 jeden", "3000-4000 dwa\ntrzy", "5000-6000 cztery"}},
        {"no blank line and no numbers",
         "00:00:01,000 --> 00:00:02,000\njeden\n00:00:03,000 --> 00:00:04,000\ndwa\n",
         {"1000-2000 jeden", "3000-4000 dwa"}},
        {"CRLF line ends",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\njeden\r\nwiersz\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\ndwa\r\n",
         {"1000-2000 jeden\nwiersz", "3000-4000 dwa"}},
        {"CRLF and no blank line between entries",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\njeden\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\ndwa\r\n",
         {"1000-2000 jeden", "3000-4000 dwa"}},
        {"a byte-order mark before the first number",
         "\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:02,000\njeden\n",
         {"1000-2000 jeden"}},
        {"a byte-order mark before a first entry without a number",
         "\xEF\xBB\xBF" "00:00:01,000 --> 00:00:02,000\njeden\n",
         {"1000-2000 jeden"}},
        {"no final newline", "1\n00:00:01,000 --> 00:00:02,000\njeden\n\n2\n00:00:03,000 --> 00:00:04,000\ndwa",
         {"1000-2000 jeden", "3000-4000 dwa"}},
        {"no final newline after CR", "1\r\n00:00:01,000 --> 00:00:02,000\r\njeden\r", {"1000-2000 jeden"}},
        {"extra blank lines before, between and after, some of spaces",
         "\n\n1\n00:00:01,000 --> 00:00:02,000\njeden\n\n\n \n\t\n2\n00:00:03,000 --> 00:00:04,000\ndwa\n\n\n\n",
         {"1000-2000 jeden", "3000-4000 dwa"}},
        {"numbers out of order, times in order",
         "7\n00:00:01,000 --> 00:00:02,000\njeden\n\n3\n00:00:03,000 --> 00:00:04,000\ndwa\n\n3\n"
         "00:00:05,000 --> 00:00:06,000\ntrzy\n",
         {"1000-2000 jeden", "3000-4000 dwa", "5000-6000 trzy"}},
        {"entries out of order: read in the order of their times",
         "2\n00:00:03,000 --> 00:00:04,000\ndwa\n\n1\n00:00:01,000 --> 00:00:02,000\njeden\n\n3\n"
         "00:00:01,000 --> 00:00:01,500\nteż od sekundy\n",
         {"1000-2000 jeden", "1000-1500 też od sekundy", "3000-4000 dwa"}},
        {"a text line of digits stays text", "1\n00:00:01,000 --> 00:00:02,000\nRok\n1998\n\n2\n00:00:03,000 --> 00:00:04,000\n2000\n",
         {"1000-2000 Rok\n1998", "3000-4000 2000"}},
        {"spaces about the arrow, or none", "00:00:01,000-->00:00:02,000\njeden\n\n00:00:03,000   -->  00:00:04,000  \ndwa\n",
         {"1000-2000 jeden", "3000-4000 dwa"}},
        {"spaces about the text and the number", " 1 \n00:00:01,000 --> 00:00:02,000\n  jeden  \n",
         {"1000-2000 jeden"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Captions c = parseExactly(k.text);
        EXPECT_EQ(entries(c), k.read);
        // None of these layouts counts as damage: a number, a blank line or a byte-order mark must
        // not be counted as skipped, or users would get a report about a good file.
        EXPECT_EQ(c.skippedLines, 0);
        EXPECT_FALSE(c.windows1250);
    }
}

// The encoding is told by the bytes alone: what UTF-8 forbids is
// Windows-1250, what it allows is UTF-8, down to a single character.
TEST(SubRip, TellsTheEncodingFromASingleCharacter) {
    struct Case {
        const char* what;
        std::string_view text;  // the caption's text, in the file's bytes
        std::string_view read;  // as UTF-8
        bool windows1250;
    };
    // The rows from "ŕ€€" to "ôźżż" have the right pattern of lead and continuation bytes, so
    // checking the pattern alone would accept them; the decoded value must be checked as well. E0
    // 80 80 would give 0, which needs one byte, ED A0 80 gives D800, a surrogate, and F4 9F BF BF
    // gives 11FFFF, above the limit of 10FFFF. In the other direction, C5 82 is readable in both
    // encodings and counts as UTF-8.
    const Case cases[] = {
        {"Windows-1250 ą: a continuation byte with no lead", "w\xB9s", "wąs", true},
        {"Windows-1250 ś: a continuation byte at the start", "\x9C" "cie", "ście", true},
        {"Windows-1250 Ć: a two-byte lead before a letter", "\xC6ma", "Ćma", true},
        {"Windows-1250 ę: a three-byte lead before a letter", "g\xEAsi", "gęsi", true},
        {"Windows-1250 ó: a four-byte lead before a letter", "g\xF3ra", "góra", true},
        {"Windows-1250 ó as the file's very last byte", "kr\xF3", "kró", true},
        {"Windows-1250 ę and a continuation byte, then the end", "\xEA\x9C", "ęś", true},
        {"Windows-1250 Á: a byte UTF-8 never has", "\xC1", "Á", true},
        {"Windows-1250 ü: a byte UTF-8 never has", "m\xFC", "mü", true},
        {"Windows-1250 ů: a byte UTF-8 never has, before three that could follow a lead", "\xF9\x9F\xBF\xBF", "ůźżż",
         true},
        {"Windows-1250 część: a lead and a continuation, then a lead", "cz\xEA\x9C\xE6", "część", true},
        {"Windows-1250 ŕ€€: a three-byte form of a two-byte letter", "\xE0\x80\x80", "ŕ€€", true},
        {"Windows-1250 í€: the start of a UTF-16 half", "\xED\xA0\x80", "í\xC2\xA0€", true},
        {"Windows-1250 đ€€€: a four-byte form of nothing", "\xF0\x80\x80\x80", "đ€€€", true},
        {"Windows-1250 ôźżż: beyond the last character of Unicode", "\xF4\x9F\xBF\xBF", "ôźżż", true},
        {"UTF-8 ł, whose two bytes are Windows-1250 Ĺ and a quote", "\xC5\x82", "ł", false},
        {"UTF-8 €, three bytes", "\xE2\x82\xAC", "€", false},
        {"UTF-8 a four-byte character", "\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82", false},
        {"UTF-8 ó as the file's last bytes", "kr\xC3\xB3", "kró", false},
        {"ASCII alone is UTF-8", "abc", "abc", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The text ends the file without a newline, so a sequence cut short, such as a lone F3 or
        // EA 9C, meets the end of the data. A decoder that looks for the missing continuation
        // bytes without checking the length would read past the buffer. All before the text is
        // ASCII, so the text alone decides the encoding.
        const std::string file = "1\n00:00:01,000 --> 00:00:02,000\n" + std::string(k.text);
        const Captions c = parseExactly(file);
        EXPECT_EQ(entries(c), std::vector<std::string>{"1000-2000 " + std::string(k.read)});
        EXPECT_EQ(c.windows1250, k.windows1250);
    }
}

// Damaged entries go, with their text; the rest stays, and where the first
// bad line was is known for the report.
TEST(SubRip, SkipsDamagedEntriesAndKeepsTheRest) {
    // `skipped` counts lines, not entries, and `first` is the number of the first such line
    // counted from 1, or 0 when none was skipped.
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
    // The third caption lies wholly within the second, 4.0 to 4.5 s inside 3 to 5 s. At 4.6 s the
    // latest begun has ended while the earlier one still runs, so the lookup cannot stop at the
    // last caption that started.
    const Captions c = parseSubRip(
        "00:00:01,000 --> 00:00:02,000\njeden\n\n"
        "00:00:03,000 --> 00:00:05,000\ndwa\n\n"
        "00:00:04,000 --> 00:00:04,500\nnakładka\n");
    const auto at = [&](Duration t) -> std::string {
        // at() gives null when no caption is shown. Turning that into "" is unambiguous, because
        // entries without text are not kept.
        const auto* e = c.at(t);
        return e ? e->text : "";
    };
    EXPECT_EQ(at(999ms), "");
    EXPECT_EQ(at(1000ms), "jeden");
    EXPECT_EQ(at(1999ms), "jeden");
    EXPECT_EQ(at(2000ms), "") << "the end is not part of it";
    EXPECT_EQ(at(4200ms), "nakładka") << "the latest begun of two that overlap";
    EXPECT_EQ(at(4600ms), "dwa");
    // The next change is the nearest start or end strictly after the given time. From 3500 ms it
    // is 4000, where the overlapping caption starts, not 5000, where the current one ends. At 5000
    // ms, the last end itself, nothing is left; were the moment itself returned, a caller waiting
    // for the next change would not get past it.
    EXPECT_EQ(c.nextChange(0ms), Duration(1000ms));
    EXPECT_EQ(c.nextChange(1500ms), Duration(2000ms));
    EXPECT_EQ(c.nextChange(3500ms), Duration(4000ms));
    EXPECT_EQ(c.nextChange(4200ms), Duration(4500ms));
    EXPECT_EQ(c.nextChange(5000ms), std::nullopt);
}

TEST(SubRip, LoadingReportsSkippedLinesOnceAndAMissingFileIsNone) {
    // The process id in the name keeps test runs going on at the same time from using each other's
    // file.
    const auto file = std::filesystem::path(::testing::TempDir()) / ("zle-" + std::to_string(::getpid()) + ".srt");
    std::ofstream(file, std::ios::binary) << "x\ny\n\n00:00:01,000 --> 00:00:02,000\ndobre\n\nz\n";
    // One capture spans both loads, so a second report would appear in `err`. It ends before the
    // first ASSERT, so a failure there does not leave stderr captured.
    testing::internal::CaptureStderr();
    const auto loaded = platform::video::loadSubRip(file, "zle.srt");
    const auto again = platform::video::loadSubRip(file, "zle.srt");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(again.has_value());
    // Only the report is held back the second time; the count is still filled in on each load.
    EXPECT_EQ(again->skippedLines, 3);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(texts(*loaded), std::vector<std::string>{"dobre"});
    // The report names the file by the second argument, not by its path, which has the process id
    // in it.
    EXPECT_EQ(err, "Napisy „zle.srt”: pominięto 3 błędne wiersze (pierwszy w wierszu 1).\n")
        << "once, though read twice";
    EXPECT_FALSE(platform::video::loadSubRip(file.parent_path() / "nie-ma.srt", "nie-ma.srt").has_value());
    std::filesystem::remove(file);
}

// The report in whole, the noun in the form its count asks for.
TEST(SubRip, TheReportOfSkippedLinesSpeaksPolishForEveryCount) {
    struct Case {
        int skipped;
        const char* report;
    };
    // The noun's form follows the last digit and the last two. Counts ending in 2 to 4 take
    // "błędne wiersze", as 22 does, unless they end in 12 to 14: 112 ends in 12 and takes
    // "błędnych wierszy", like 5. A single line has a sentence of its own, which gives only the
    // line's number.
    const Case cases[] = {
        {1, "Napisy „n.srt”: pominięto błędny wiersz 1.\n"},
        {2, "Napisy „n.srt”: pominięto 2 błędne wiersze (pierwszy w wierszu 1).\n"},
        {4, "Napisy „n.srt”: pominięto 4 błędne wiersze (pierwszy w wierszu 1).\n"},
        {5, "Napisy „n.srt”: pominięto 5 błędnych wierszy (pierwszy w wierszu 1).\n"},
        {12, "Napisy „n.srt”: pominięto 12 błędnych wierszy (pierwszy w wierszu 1).\n"},
        {14, "Napisy „n.srt”: pominięto 14 błędnych wierszy (pierwszy w wierszu 1).\n"},
        {22, "Napisy „n.srt”: pominięto 22 błędne wiersze (pierwszy w wierszu 1).\n"},
        {112, "Napisy „n.srt”: pominięto 112 błędnych wierszy (pierwszy w wierszu 1).\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.skipped);
        // The count is part of the name so that each row loads a path of its own. A report is
        // given once for a file read twice, so a shared path could leave later rows without one.
        const auto file = std::filesystem::path(::testing::TempDir()) /
                          ("n-" + std::to_string(::getpid()) + "-" + std::to_string(k.skipped) + ".srt");
        std::string text;
        for (int i = 0; i < k.skipped; ++i) text += "zły wiersz\n";
        text += "\n00:00:01,000 --> 00:00:02,000\ndobre\n";
        std::ofstream(file, std::ios::binary) << text;
        testing::internal::CaptureStderr();
        platform::video::loadSubRip(file, "n.srt");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), k.report);
        std::filesystem::remove(file);
    }
}

}  // namespace
