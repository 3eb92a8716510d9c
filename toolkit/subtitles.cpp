#include "toolkit/subtitles.h"

#include <algorithm>
#include <vector>

#include "platform/files/media_folder.h"
#include "platform/text/cp1250.h"
#include "platform/text/font_renderer.h"
#include "toolkit/media_player.h"

namespace toolkit {

namespace {

using namespace std::chrono_literals;

// Large enough to read from a lesson screen at 800 x 600.
const platform::FontFace kFace{"Arial", 16, true, false};
constexpr platform::Pixel kText = platform::rgb(255, 255, 224);
constexpr platform::Pixel kBand = platform::argb(176, 0, 0, 0);
constexpr int kPadding = 6;
constexpr int kLineGap = 2;
// While the position stands still (paused, or nothing plays), how often to look again.
constexpr platform::Duration kIdleLook = 250ms;

// The caption's lines, each broken further at spaces where it is wider than `width`.
std::vector<std::string> lines(const std::string& text, int width) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
        std::string current;
        std::size_t w = 0;
        while (w <= line.size()) {
            const std::size_t sp = line.find(' ', w);
            const std::string word = line.substr(w, sp == std::string::npos ? std::string::npos : sp - w);
            w = sp == std::string::npos ? line.size() + 1 : sp + 1;
            const std::string candidate = current.empty() ? word : current + " " + word;
            if (!current.empty() && platform::measureText(candidate, kFace).width > width) {
                out.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
        }
        if (!current.empty()) out.push_back(current);
    }
    return out;
}

}  // namespace

Subtitles::Subtitles(std::string name) : Control(std::move(name)) {}

Subtitles::~Subtitles() {
    if (registered_ && Application::exists()) Application::instance().removeTimeSource(*this);
}

void Subtitles::loadFile(const std::string& fileName) {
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
    if (!registered_ && source_) {
        Application::instance().addTimeSource(*this);
        registered_ = true;
    }
    update();
}

void Subtitles::follow(MediaPlayer& player) {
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
    std::string text;
    if (source_ && hasCaptions())
        if (const auto position = source_())
            if (const auto* entry = captions_.at(*position)) text = entry->text;
    if (text == current_) return;
    current_ = std::move(text);
    invalidate();
}

std::optional<platform::Time> Subtitles::refresh(platform::Time now) {
    update();
    if (!source_ || !hasCaptions()) return std::nullopt;
    const auto position = source_();
    if (!position) return now + kIdleLook;
    const auto next = captions_.nextChange(*position);
    if (!next) return now + kIdleLook;
    // Playback may stand still meanwhile (a pause), so never sleep longer than a look.
    return now + std::clamp<platform::Duration>(*next - *position, 1ms, kIdleLook);
}

void Subtitles::paintEvent(Painter& painter) {
    if (current_.empty()) return;
    if (linesFor_ != current_ || linesWidth_ != width()) {
        lines_.clear();
        for (const std::string& line : lines(current_, width() - 4 * kPadding))
            lines_.push_back(platform::renderText(line, kFace, kText));
        linesFor_ = current_;
        linesWidth_ = width();
    }
    int y = height() - kPadding;
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        const platform::Image& text = *it;
        if (text.empty()) continue;
        y -= text.height();
        const int x = (width() - text.width()) / 2;
        const platform::Image band(text.width() + 2 * kPadding, text.height() + kLineGap, kBand);
        painter.draw(band, {x - kPadding, y - kLineGap / 2});
        painter.draw(text, {x, y});
        y -= kLineGap;
        if (y < 0) break;
    }
}

}  // namespace toolkit
