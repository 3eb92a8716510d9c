/*
 * Shows the caption that belongs to a playback position. As a time source it is called through
 * refresh(), where update() asks the position source for the moment, looks up its caption and
 * invalidates if text or place changed; refresh() then returns when to look next. Painting and
 * paintedPart() both work from drawnLines(), which keeps the rendered lines until text, place or
 * size differs. Loading captions or changing the source calls update() at once, without waiting
 * for the next refresh().
 */
#include "toolkit/subtitles.h"

#include <algorithm>
#include <vector>

#include "platform/files/media_folder.h"
#include "platform/text/cp1250.h"
#include "platform/text/font_renderer.h"
#include "toolkit/caption_layout.h"
#include "toolkit/media_player.h"

namespace toolkit {

namespace {

using namespace std::chrono_literals;

constexpr platform::Pixel kText = platform::rgb(255, 255, 224);
constexpr platform::Pixel kBand = platform::argb(176, 0, 0, 0);
// While the position stands still (paused, or nothing plays), how often to look again.
constexpr platform::Duration kIdleLook = 250ms;

}  // namespace

Subtitles::Subtitles(std::string name) : Control(std::move(name)) {}

Subtitles::~Subtitles() {
    if (registered_ && Application::exists()) Application::instance().removeTimeSource(*this);
}

void Subtitles::loadFile(const std::string& fileName) {
    // Dropped first, so a file that is not found or does not load leaves no captions rather than
    // the old ones.
    captions_ = {};
    if (const auto path = platform::files::resolve(fileName)) {
        const std::string shown = platform::cp1250ToUtf8(fileName);
        const std::size_t slash = shown.find_last_of("\\/");
        if (auto loaded = platform::video::loadSubRip(*path, shown.substr(slash == std::string::npos ? 0 : slash + 1)))
            captions_ = std::move(*loaded);
    }
    update();
}

void Subtitles::setCaptions(platform::video::Captions captions) {
    captions_ = std::move(captions);
    update();
}

void Subtitles::follow(PositionSource source) {
    source_ = std::move(source);
    // Registered once, on the first usable source; later calls only swap the source.
    if (!registered_ && source_) {
        Application::instance().addTimeSource(*this);
        registered_ = true;
    }
    update();
}

void Subtitles::follow(MediaPlayer& player) {
    // The player is held by reference, so it must live until another source replaces this one or
    // the subtitles are gone.
    follow([&player]() -> std::optional<platform::Duration> {
        if (player.mode() == MediaMode::notReady) return std::nullopt;
        return player.position();
    });
}

void Subtitles::setVisible(bool visible) {
    Control::setVisible(visible);
    invalidate();
}

void Subtitles::update() {
    const platform::video::CaptionEntry* entry = nullptr;
    if (source_ && hasCaptions())
        if (const auto position = source_()) entry = captions_.at(*position);
    const std::string text = entry ? entry->text : std::string();
    const auto place = entry ? entry->place : platform::video::CaptionPlace::bottom;
    if (text == current_ && place == place_) return;
    current_ = text;
    place_ = place;
    invalidate();
}

std::optional<platform::Time> Subtitles::refresh(platform::Time now) {
    update();
    if (!source_ || !hasCaptions()) return std::nullopt;
    const auto position = source_();
    if (!position) return now + kIdleLook;
    const auto next = captions_.nextChange(*position);
    // With no change ahead it looks again at the idle pace. Otherwise a change 40 ms away gives a
    // wait of 40 ms, and one 3 s away is cut to 250 ms.
    if (!next) return now + kIdleLook;
    // Playback may stand still meanwhile (a pause), so never sleep longer than a look.
    return now + std::clamp<platform::Duration>(*next - *position, 1ms, kIdleLook);
}

const std::vector<Subtitles::DrawnLine>& Subtitles::drawnLines() {
    // The size starts as -1 x -1, so the first call does not match and builds the lines.
    if (linesFor_ != current_ || linesPlace_ != place_ || linesSize_ != std::pair(width(), height())) {
        lines_.clear();
        for (CaptionLine& line : layOutCaption(current_, width(), height(), place_)) {
            // Rendered before the line is moved from, as it reads the line's text.
            platform::Image text = platform::renderText(line.text, captionFace(), kText);
            lines_.push_back({std::move(line), std::move(text)});
        }
        linesFor_ = current_;
        linesPlace_ = place_;
        linesSize_ = {width(), height()};
    }
    return lines_;
}

void Subtitles::paintEvent(Painter& painter) {
    if (current_.empty()) return;
    for (const DrawnLine& line : drawnLines()) {
        painter.draw(platform::Image(line.layout.band.width, line.layout.band.height, kBand),
                     {line.layout.band.left, line.layout.band.top});
        painter.draw(line.text, line.layout.textAt);
    }
}

platform::Rect Subtitles::paintedPart() {
    platform::Rect part;
    if (current_.empty()) return part;
    for (const DrawnLine& line : drawnLines())
        part = part.united(line.layout.band).united(
            {line.layout.textAt.x, line.layout.textAt.y, line.text.width(), line.text.height()});
    return part;
}

}  // namespace toolkit
