// Pictures written by ImageMagick: each bitmap decodes to the same pixels as
// the PNG that ImageMagick made from it; PNGs keep their transparency; files
// by path are told apart by content and their failures name the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/error.h"
#include "platform/graphics/picture_decoder.h"

namespace {

namespace fs = std::filesystem;

// Expected values come in three forms: a second file of the same picture, fixed pixel words, or
// the full text of a refusal. messageOf turns a thrown error into a string that can be compared,
// and bytesOf loads a file into memory so that a test can cut or alter the copy before it goes to
// decodePng. Tests that concern paths go through loadPictureFile instead. Whatever has to be
// written goes to the scratch folder of PictureFile, so the fixture folder is left unchanged.
const fs::path kFixtures = GRAPHICS_FIXTURE_DIR;

// Returns a marker when nothing is thrown, so a missing refusal shows up as a text mismatch. An
// exception of another type is not caught here and fails the calling test.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "(no error)";
}

class BitmapFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(BitmapFixture, MatchesThePngOfTheSamePicture) {
    const std::string& name = GetParam();
    const platform::Image bitmap = platform::loadPictureFile(kFixtures / (name + ".bmp"));
    const platform::Image reference = platform::loadPictureFile(kFixtures / (name + ".png"));
    // Two empty images could compare equal, so emptiness is ruled out before the comparison.
    ASSERT_FALSE(bitmap.empty());
    EXPECT_EQ(bitmap, reference);
}

// Each string serves as both the file's base name and the test's suffix, so it may hold letters,
// digits and underscores, with no hyphen, and must not repeat.
INSTANTIATE_TEST_SUITE_P(ImageMagick, BitmapFixture,
                         ::testing::Values("mono1", "palette4", "palette8",
                                           "rle8_gradient", "rle8_six",
                                           "true24", "true24_v5", "core24",
                                           "core4", "bitfields565"),
                         [](const auto& info) { return info.param; });

TEST(PictureFixtures, SourcePixelsSurviveThePng) {
    // six_colours.txt: the first row is red, red, red, lime, blue.
    const platform::Image six = platform::loadPictureFile(kFixtures / "palette4.png");
    ASSERT_EQ(six.width(), 5);
    ASSERT_EQ(six.height(), 3);
    EXPECT_EQ(six.at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(six.at(3, 0), 0xFF00FF00u);
    EXPECT_EQ(six.at(4, 0), 0xFF0000FFu);
    // Pixels are 0xAARRGGBB. The three channels differ here (10, 20, 30), so swapping red and blue
    // would give 0xFF1E140A and be noticed, which green or white could not show.
    EXPECT_EQ(six.at(0, 1), 0xFF0A141Eu);
    EXPECT_EQ(six.at(4, 1), 0xFFFFFFFFu);
}

TEST(PictureFixtures, PngKeepsItsAlpha) {
    const platform::Image translucent = platform::loadPictureFile(kFixtures / "translucent.png");
    ASSERT_EQ(translucent.width(), 3);
    EXPECT_EQ(translucent.at(0, 0), 0xFFFF0000u);
    // The shift leaves the alpha byte alone; the colour beneath a fully transparent pixel is not
    // part of the expectation.
    EXPECT_EQ(translucent.at(1, 0) >> 24, 0u);
    // Colours are expected unmultiplied: blue stays 0xFF at alpha 0x80, where premultiplied
    // storage would hold about 0x80.
    EXPECT_EQ(translucent.at(2, 0), 0x800000FFu);
    EXPECT_EQ(translucent.at(1, 1), 0x40C86432u);
    // A palette PNG with a transparent entry.
    const platform::Image keyed = platform::loadPictureFile(kFixtures / "keyed.png");
    ASSERT_EQ(keyed.width(), 3);
    EXPECT_EQ(keyed.at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(keyed.at(1, 0) >> 24, 0u);
    EXPECT_EQ(keyed.at(1, 1), 0xFFC86432u);
}

// A file that cannot be opened yields an empty vector, not an exception, so callers that index
// into the result need to check its size or rely on the fixture being there.
std::vector<std::byte> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(chars.size());
    std::transform(chars.begin(), chars.end(), out.begin(), [](char c) { return std::byte(c); });
    return out;
}

TEST(PictureFixtures, DamagedPngIsRefused) {
    const std::vector<std::byte> good = bytesOf(kFixtures / "translucent.png");
    // Guards both the subtraction of 20 below, which would wrap for a shorter file, and the writes
    // to bytes 16 and 17.
    ASSERT_GT(good.size(), 60u);
    // Cut in the middle of its image data.
    const std::vector<std::byte> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 20));
    EXPECT_EQ(messageOf([&] { platform::decodePng(cut, "logo"); }), "Nie można wczytać obrazu „logo”: plik jest uszkodzony.");
    // Header claiming a huge picture: refused before anything is decoded.
    std::vector<std::byte> huge = good;
    // Bytes 16 to 19 hold the width, high byte first, after the 8-byte signature and the chunk's
    // length and type. A width of 3 becomes 0x7F7F0003, over two thousand million. The header's
    // checksum is left as it was, yet the size message is the one expected.
    huge[16] = huge[17] = std::byte{0x7F};
    EXPECT_EQ(messageOf([&] { platform::decodePng(huge); }), "Nie można wczytać obrazu: obraz jest za duży.");
    EXPECT_EQ(messageOf([&] { platform::decodePng(std::vector<std::byte>(8)); }),
              "Nie można wczytać obrazu: plik jest uszkodzony.");
}

// A PNG with `count` text chunks, each with a wrong checksum, before its image data.
std::vector<std::byte> withDamagedTextChunks(const std::vector<std::byte>& png, int count) {
    // The image header chunk ends at 8 + 25 bytes.
    std::vector<std::byte> out(png.begin(), png.begin() + 33);
    // The explicit 13 is needed because the literal starts with a zero byte and would otherwise
    // become an empty string. It covers 4 length bytes (value 5), 4 type bytes and 5 data bytes;
    // "XXXX" takes the place of the checksum, making 17 bytes per chunk.
    const std::string chunk = std::string("\0\0\0\x05tEXta\0bcd", 13) + "XXXX";
    for (int i = 0; i < count; ++i)
        for (char c : chunk) out.push_back(std::byte(c));
    out.insert(out.end(), png.begin() + 33, png.end());
    return out;
}

TEST(PictureFixtures, EveryCutOfAPngIsRefusedAtOnce) {
    // A short read used to give libpng stale bytes, on which it read the same
    // chunk for ever; every prefix must now end in a refusal.
    for (const char* name : {"translucent.png", "keyed.png", "true24.png"}) {
        const std::vector<std::byte> good = withDamagedTextChunks(bytesOf(kFixtures / name), 2);
        // The whole file has to decode in spite of its bad text chunks; otherwise the refusals
        // below could come from those chunks and prove nothing about the cut.
        ASSERT_NO_THROW(platform::decodePng(good, name));
        // Runs from the empty file to one that lacks just its last byte, so cuts also fall inside
        // chunk lengths, types and checksums.
        for (std::size_t n = 0; n < good.size(); ++n) {
            const std::vector<std::byte> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_EQ(messageOf([&] { platform::decodePng(cut, "x"); }),
                      "Nie można wczytać obrazu „x”: plik jest uszkodzony.")
                << name << " cut at " << n;
        }
    }
}

TEST(PictureFixtures, AChunkLengthPastTheDataIsRefusedBeforeDecoding) {
    std::vector<std::byte> png = bytesOf(kFixtures / "translucent.png");
    // The first chunk after the header claims 2^31 - 1 bytes, then 2^32 - 1.
    for (std::byte high : {std::byte{0x7F}, std::byte{0xFF}}) {
        // Bytes 33 to 36 are the chunk's length, high byte first, so the two rounds differ in byte
        // 33 alone. In the second, adding the length to a position in 32 bits would wrap round to
        // a small number.
        png[33] = high;
        png[34] = png[35] = png[36] = std::byte{0xFF};
        EXPECT_EQ(messageOf([&] { platform::decodePng(png, "x"); }), "Nie można wczytać obrazu „x”: plik jest uszkodzony.");
    }
}

TEST(PictureFixtures, APngWarningIsToldOncePerPicture) {
    const std::vector<std::byte> png = withDamagedTextChunks(bytesOf(kFixtures / "translucent.png"), 50);
    ::testing::internal::CaptureStderr();
    const platform::Image image = platform::decodePng(png, "logo");
    // The capture ends before the reference picture is loaded, so output from that second decode
    // cannot add to the count.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(image, platform::loadPictureFile(kFixtures / "translucent.png"));
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("Obraz „logo”"), std::string::npos) << errors;
}

class PictureFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests within one process
        // reuse the path, which works because TearDown removes it each time.
        dir_ = fs::temp_directory_path() / ("graphics_tests_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(PictureFile, FailuresNameTheFile) {
    EXPECT_EQ(messageOf([&] { platform::loadPictureFile(dir_ / "2.bmp"); }),
              "Nie można wczytać obrazu „2.bmp”: nie ma takiego pliku.");
    // The second argument replaces the name in the message, while the path still decides which
    // file is opened.
    EXPECT_EQ(messageOf([&] { platform::loadPictureFile(dir_ / "2.BMP", "2.bmp"); }),
              "Nie można wczytać obrazu „2.bmp”: nie ma takiego pliku.");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(dir_ / "text.bmp") << "just some text";
    EXPECT_EQ(messageOf([&] { platform::loadPictureFile(dir_ / "text.bmp"); }),
              "Nie można wczytać obrazu „text.bmp”: plik nie jest obrazem BMP ani PNG.");
    // The leading "BM" marks the file as a bitmap, so three bytes count as a damaged picture and
    // not as an unknown kind.
    std::ofstream(dir_ / "cut.bmp") << "BM\x10";
    EXPECT_EQ(messageOf([&] { platform::loadPictureFile(dir_ / "cut.bmp"); }),
              "Nie można wczytać obrazu „cut.bmp”: plik jest uszkodzony.");
    EXPECT_EQ(messageOf([&] { platform::loadPictureFile(dir_); }),
              "Nie można wczytać obrazu „" + dir_.filename().string() + "”: to nie plik, lecz folder.");
}

TEST_F(PictureFile, KindIsToldByContentNotByName) {
    fs::copy_file(kFixtures / "true24.bmp", dir_ / "picture.png");
    fs::copy_file(kFixtures / "true24.png", dir_ / "picture.bmp");
    // Each copy carries the other kind's extension, so choosing a decoder by name would fail on
    // both.
    EXPECT_EQ(platform::loadPictureFile(dir_ / "picture.png"), platform::loadPictureFile(dir_ / "picture.bmp"));
}

}  // namespace
