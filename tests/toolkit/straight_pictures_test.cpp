// A picture shown in a panel goes straight to the display where nothing
// covers it: the screens are those of the desktop composed with the picture
// drawn in, pixel for pixel, while what lies over the picture (a control on
// the panel, a later panel, another window, the focus ring) comes and goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/scenario.h"
#include "toolkit/form.h"
#include "toolkit/panel.h"
#include "toolkit/shape.h"

using namespace std::chrono_literals;
using platform::Rect;
using testing_support::Scenario;

namespace {

// No two neighbours alike, so that a picture taken one pixel off shows.
platform::Image noisy(int w, int h, std::uint32_t seed) {
    platform::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t z = (static_cast<std::uint32_t>(y * w + x) + seed) * 2654435761u;
            z ^= z >> 15;
            image.at(x, y) = 0xFF000000u | (z & 0x00FFFFFFu);
        }
    return image;
}

// The panel (the picture smaller than it, at its top left), a shape on it,
// a later panel over its top-right corner, and two hotspots that take the
// keyboard: the first lies partly under the panel, so that its ring crosses
// the picture.
class VideoForm : public toolkit::Form {
public:
    VideoForm() : toolkit::Form("Video") {
        setPosition(toolkit::Position::screenCenter);
        setClientSize(800, 600);
        setKeyboardAccess(true);
        for (toolkit::Control* c : std::initializer_list<toolkit::Control*>{&hotspot, &other, &panel, &over}) c->setParent(this);
        note.setParent(&panel);
        hotspot.setBounds({20, 150, 60, 40});
        other.setBounds({600, 450, 40, 40});
        panel.setBounds({60, 40, 400, 300});
        note.setBounds({100, 200, 50, 20});
        note.setBrush(toolkit::BrushStyle::solid, platform::rgb(250, 250, 0));
        over.setBounds({380, 20, 100, 60});
        over.setColor(platform::rgb(0, 120, 0));
        for (toolkit::Shape* s : {&hotspot, &other}) s->onMouseUp = [](toolkit::Control&, const toolkit::MouseEvent&) {};
        panel.setDisplayFrame(&frame);
    }
    platform::Image frame = noisy(360, 260, 1);
    toolkit::Shape hotspot{"hotspot"};
    toolkit::Shape other{"other"};
    toolkit::Panel panel{"panel"};
    toolkit::Shape note{"note"};
    toolkit::Panel over{"over"};
};

// A window over the panel's bottom.
class TopForm : public toolkit::Form {
public:
    TopForm() : toolkit::Form("Top") {
        setClientSize(150, 90);
        setColor(platform::rgb(200, 30, 30));
    }
};

struct Moment {
    std::string what;
    platform::Image screen;    // what the display shows
    platform::Image readBack;  // what the windows show, read back
    std::vector<platform::StraightPicture> straight;
};

// The same run, with the display taking pictures straight or not.
std::vector<Moment> run(bool straight) {
    Scenario s;
    s.backend().setTakesPicturesStraight(straight);
    VideoForm* form = nullptr;
    TopForm* top = nullptr;
    s.app().createForm(form);
    s.app().createForm(top);
    s.run();
    form->show();
    top->setBounds({200, 330, top->width(), top->height()});
    top->show();
    std::vector<Moment> moments;
    const auto note = [&](std::string what) {
        s.run(10ms);
        Moment m{std::move(what), s.backend().screen(), {}, {}};
        const auto parts = s.app().desktop().straightPictures();
        m.straight.assign(parts.begin(), parts.end());
        m.readBack = s.screen(s.app().desktop().bounds());
        moments.push_back(std::move(m));
    };
    note("shown");
    form->frame = noisy(360, 260, 2);
    form->panel.setDisplayFrame(&form->frame);
    note("the next picture");
    s.app().desktop().activate(form);
    s.key('\t');
    note("the ring across the picture");
    form->frame = noisy(360, 260, 3);
    form->panel.setDisplayFrame(&form->frame);
    note("the next picture under the ring");
    s.key('\t');
    note("the ring elsewhere");
    form->note.hide();
    note("the shape on the panel hidden");
    top->hide();
    note("the window above hidden");
    form->over.setLeft(200);
    note("the later panel moved");
    form->panel.setDisplayFrame(nullptr);
    note("no picture");
    return moments;
}

TEST(StraightPictures, TheDisplayShowsWhatTheDesktopWithThePictureDrawnInShows) {
    const std::vector<Moment> straight = run(true);
    const std::vector<Moment> drawn = run(false);
    ASSERT_EQ(straight.size(), drawn.size());
    for (std::size_t i = 0; i < straight.size(); ++i) {
        EXPECT_TRUE(straight[i].screen == drawn[i].screen) << straight[i].what;
        EXPECT_TRUE(straight[i].readBack == drawn[i].readBack) << straight[i].what;
        EXPECT_TRUE(drawn[i].straight.empty()) << drawn[i].what;
    }
    // While a picture is shown, most of it went straight; none once it is gone.
    for (std::size_t i = 0; i + 1 < straight.size(); ++i) {
        int pixels = 0;
        for (const platform::StraightPicture& part : straight[i].straight) pixels += part.area.width * part.area.height;
        EXPECT_GT(pixels, 360 * 260 / 2) << straight[i].what;
    }
    EXPECT_TRUE(straight.back().straight.empty());
}

TEST(StraightPictures, NothingThatCoversThePictureGoesStraight) {
    Scenario s;
    VideoForm* form = nullptr;
    TopForm* top = nullptr;
    s.app().createForm(form);
    s.app().createForm(top);
    s.run();
    form->show();
    top->setBounds({200, 330, top->width(), top->height()});
    top->show();
    s.app().desktop().activate(form);
    s.key('\t');
    s.run(10ms);
    const auto& desktop = s.app().desktop();
    ASSERT_TRUE(desktop.focusRing());
    const Rect picture = Rect{0, 0, 360, 260}.translated(form->panel.desktopRect().left, form->panel.desktopRect().top);
    const Rect covers[] = {form->note.desktopRect(), form->over.desktopRect(), top->frame(),
                           platform::desktop::focusRingBounds(*desktop.focusRing())};
    int pixels = 0;
    for (const platform::StraightPicture& part : desktop.straightPictures()) {
        EXPECT_EQ(part.picture, &form->frame);
        EXPECT_EQ(part.at, (platform::Point{picture.left, picture.top}));
        EXPECT_EQ(part.area.intersected(picture), part.area);
        for (const Rect& c : covers) EXPECT_TRUE(part.area.intersected(c).empty());
        pixels += part.area.width * part.area.height;
    }
    // All the rest of the picture is straight.
    int covered = 0;
    for (int y = picture.top; y < picture.bottom(); ++y)
        for (int x = picture.left; x < picture.right(); ++x)
            for (const Rect& c : covers)
                if (c.contains({x, y})) {
                    ++covered;
                    break;
                }
    EXPECT_EQ(pixels, picture.width * picture.height - covered);
}

}  // namespace
