// The caption component: it draws the caption of the moment its position
// source gives, on a dark band at its bottom, broken into lines that fit its
// width, nothing while hidden or while nothing plays, and takes no mouse.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/scenario.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/shape.h"
#include "toolkit/subtitles.h"

using namespace std::chrono_literals;
using testing_support::Scenario;

namespace {

constexpr platform::Pixel kGround = platform::rgb(40, 140, 60);

class CaptionForm : public toolkit::Form {
public:
    CaptionForm() : toolkit::Form("Captions") {
        setClientSize(800, 600);
        setColor(kGround);
        under.setParent(this);
        under.setBounds({100, 400, 300, 100});
        under.setPen(platform::colors::white, 0, toolkit::PenMode::mask);
        under.onClick = [this](toolkit::Control&) { ++clicks; };
        captions.setParent(this);
        captions.setBounds({100, 400, 300, 100});
    }
    toolkit::Shape under{"under"};
    toolkit::Subtitles captions{"captions"};
    int clicks = 0;
};

class SubtitlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.app().createForm(form);
        form->captions.setCaptions(platform::video::parseSubRip(
            "1\n00:00:01,000 --> 00:00:02,000\nkrótko\n\n"
            "2\n00:00:03,000 --> 00:00:04,000\n"
            "Ten napis jest o wiele za długi, by zmieścić się w jednym wierszu tak wąskiego pola.\n"));
        form->captions.follow([this]() -> std::optional<platform::Duration> { return position; });
        s.run();
    }
    // The rows of the component's rectangle on which something is drawn over the ground.
    std::vector<int> drawnRows() {
        std::vector<int> rows;
        const platform::Image shown = s.screen({100, 400, 300, 100});
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if ((shown.at(x, y) & 0xFFFFFFu) != (kGround & 0xFFFFFFu)) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }
    int textLines() {
        // Lines of lettering: runs of rows holding the text's pale colour.
        const platform::Image shown = s.screen({100, 400, 300, 100});
        int lines = 0;
        bool inLine = false;
        for (int y = 0; y < shown.height(); ++y) {
            bool text = false;
            for (int x = 0; x < shown.width() && !text; ++x)
                text = platform::redOf(shown.at(x, y)) > 200 && platform::greenOf(shown.at(x, y)) > 200;
            if (text && !inLine) ++lines;
            inLine = text;
        }
        return lines;
    }
    void at(platform::Duration p) {
        position = p;
        s.run(20ms);
    }

    Scenario s;
    CaptionForm* form = nullptr;
    std::optional<platform::Duration> position = platform::Duration(0);
};

TEST_F(SubtitlesTest, DrawsTheCaptionOfTheMomentAtItsBottomInLinesThatFit) {
    at(500ms);
    EXPECT_TRUE(drawnRows().empty()) << "no caption yet";
    at(1500ms);
    EXPECT_EQ(form->captions.currentText(), "krótko");
    EXPECT_EQ(textLines(), 1);
    ASSERT_FALSE(drawnRows().empty());
    EXPECT_GT(drawnRows().front(), 50) << "a single line lies along the bottom";
    at(3500ms);
    EXPECT_GE(textLines(), 2) << "a long caption is broken to fit the width";
    at(4500ms);
    EXPECT_TRUE(drawnRows().empty()) << "after its end";
}

TEST_F(SubtitlesTest, ACaptionPlacedAtTheTopLiesAlongTheTopAndItsTagsAreNotShown) {
    form->captions.setCaptions(platform::video::parseSubRip(
        "1\n00:00:01,000 --> 00:00:02,000\n{\\an8}<i>krótko</i>\n\n"
        "2\n00:00:03,000 --> 00:00:04,000\n{\\an2}<b>krótko</b>\n"));
    at(1500ms);
    EXPECT_EQ(form->captions.currentText(), "krótko");
    EXPECT_EQ(form->captions.currentPlace(), platform::video::CaptionPlace::top);
    ASSERT_FALSE(drawnRows().empty());
    EXPECT_LT(drawnRows().back(), 40) << "a single line along the top";
    const std::vector<int> top = drawnRows();
    at(3500ms);
    ASSERT_FALSE(drawnRows().empty());
    EXPECT_EQ(form->captions.currentText(), "krótko");
    EXPECT_GT(drawnRows().front(), 50) << "the same text at the bottom";
    EXPECT_EQ(drawnRows().size(), top.size()) << "the same band, only moved: no tag drawn as text";
    EXPECT_EQ(drawnRows().back() - drawnRows().front(), top.back() - top.front());
}

TEST_F(SubtitlesTest, HiddenOrWithNothingPlayingItDrawsNothingAndItNeverTakesTheMouse) {
    at(1500ms);
    form->captions.hide();
    s.run();
    EXPECT_TRUE(drawnRows().empty());
    EXPECT_EQ(form->captions.currentText(), "krótko") << "hidden, it still follows";
    form->captions.show();
    position.reset();
    s.run(300ms);
    EXPECT_TRUE(drawnRows().empty()) << "nothing plays";
    position = 1500ms;
    s.run(300ms);
    EXPECT_FALSE(drawnRows().empty());
    s.click({250, 480});
    s.run();
    EXPECT_EQ(form->clicks, 1) << "the click goes to what lies beneath";
}

// With nothing else on the screen to wake the program (no timer, no video
// frame), each caption comes and goes at its own time to the millisecond: the
// change is a wake-up of its own, not something the next look happens upon.
TEST(SubtitlesTiming, EachCaptionComesAndGoesAtItsOwnTime) {
    Scenario s;
    CaptionForm* form = nullptr;
    s.app().createForm(form);
    form->under.hide();
    form->captions.setCaptions(platform::video::parseSubRip(
        "1\n00:00:01,234 --> 00:00:02,345\njeden\n\n"
        "2\n00:00:02,345 --> 00:00:03,001\ndwa\n\n"
        "3\n00:00:03,999 --> 00:00:04,000\nmgnienie\n"));
    s.run();
    const platform::Time start = s.now();
    form->captions.follow([&]() -> std::optional<platform::Duration> { return s.now() - start; });
    // What the display shows, each time it changes: when, and the caption of that moment if drawn.
    std::vector<std::string> shown;
    std::string last = "?";
    s.backend().onPresent = [&](const platform::Image& desktop) {
        bool drawn = false;
        for (int y = 400; y < 500 && !drawn; ++y)
            for (int x = 100; x < 400 && !drawn; ++x) drawn = (desktop.at(x, y) & 0xFFFFFFu) != (kGround & 0xFFFFFFu);
        const std::string now = drawn ? form->captions.currentText() : "";
        if (now == last) return;
        last = now;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(s.now() - start).count();
        shown.push_back(std::to_string(ms) + " " + now);
    };
    s.run(5s);
    s.backend().onPresent = nullptr;
    EXPECT_EQ(shown, (std::vector<std::string>{"1234 jeden", "2345 dwa", "3001 ", "3999 mgnienie", "4000 "}));
}

}  // namespace
