/*
 * Draws a one-column list and turns mouse and key input into a selection. Both kinds of input go
 * through setItemIndex(), which repaints only on a change, and both announce the result by calling
 * WinControl::clickEvent() directly. Painting asks itemText() for each visible entry, which
 * renders the text on first use and keeps it in one of two caches that run parallel to the
 * entries.
 */
#include "toolkit/list_box.h"

#include <algorithm>

#include "platform/text/cp1250.h"
#include "platform/text/font_renderer.h"
#include "toolkit/form.h"

namespace toolkit {

void ListBox::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    itemIndex_ = -1;
    // Emptied as well as resized: an image kept at its index would show the text of the old entry.
    normalText_.assign(items_.size(), {});
    selectedText_.assign(items_.size(), {});
    invalidate();
}

void ListBox::setItemIndex(int index) {
    // An index out of range clears the selection and is not clamped: with 3 entries, 3 becomes -1.
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    invalidate();
}

void ListBox::setItemHeight(int height) {
    // At least 1, because itemAt(), pageSize() and paintBackground() divide by it.
    itemHeight_ = std::max(height, 1);
    invalidate();
}

void ListBox::setFont(Font font) {
    font_ = std::move(font);
    normalText_.assign(items_.size(), {});
    selectedText_.assign(items_.size(), {});
    invalidate();
}

int ListBox::itemAt(int y) const {
    if (items_.empty()) return -1;
    // A point below the last entry selects that entry: with 5 entries of 16 pixels, y = 200 gives
    // 12, clamped to 4. The empty list is handled above because std::clamp needs its upper bound
    // not to lie under the lower one.
    return std::clamp(y / itemHeight_, 0, static_cast<int>(items_.size()) - 1);
}

int ListBox::pageSize() const { return std::max(1, height() / itemHeight_); }

void ListBox::mouseDownEvent(const MouseEvent& event) {
    if (event.button == MouseButton::left && !items_.empty()) {
        tracking_ = true;
        setItemIndex(itemAt(std::max(event.y, 0)));
    }
    WinControl::mouseDownEvent(event);
}

void ListBox::mouseMoveEvent(const MouseEvent& event) {
    if (tracking_) setItemIndex(itemAt(std::max(event.y, 0)));
}

void ListBox::mouseUpEvent(const MouseEvent& event) {
    // The selection made with the mouse is announced when the button comes up.
    clickPending_ = tracking_ && event.button == MouseButton::left;
    tracking_ = false;
    WinControl::mouseUpEvent(event);
    if (clickPending_) {
        // Cleared before the event goes out, so a handler that leads back here finds no click
        // pending.
        clickPending_ = false;
        WinControl::clickEvent();
    }
}

// Being empty, this override keeps virtual calls from announcing anything; the qualified base
// calls in this class pass it by.
void ListBox::clickEvent() {
    // Raised by this list itself, from the release and from the keys.
}

void ListBox::defaultKeyHandling(KeyEvent& event) {
    if (items_.empty()) return;
    const int last = static_cast<int>(items_.size()) - 1;
    const int current = itemIndex_;
    int next = current;
    switch (event.key) {
        // In a single column, left and right move as up and down do.
        case vk::up:
        case vk::left: next = current < 0 ? 0 : std::max(current - 1, 0); break;
        case vk::down:
        case vk::right: next = current < 0 ? 0 : std::min(current + 1, last); break;
        case vk::home: next = 0; break;
        case vk::end: next = last; break;
        // A page moves one row less than fits, so one entry stays in common: with 10 rows to a
        // page, entry 12 leads to 3.
        case vk::pageUp: next = std::max((current < 0 ? 0 : current) - (pageSize() - 1), 0); break;
        case vk::pageDown: next = std::min((current < 0 ? 0 : current) + (pageSize() - 1), last); break;
        default: {
            // The character the key typed, not the key: Ś is AltGr and S on
            // one layout and a key of its own on another.
            const unsigned char ch = event.character;
            if (!ch || ch == ' ') return;
            const unsigned char wanted = platform::cp1250ToUpper(ch);
            // The next entry after the selection that starts with the letter, round the end.
            for (int step = 1; step <= last + 1; ++step) {
                // Step last + 1 comes back to the selection itself. With 5 entries and 3 selected,
                // the order is 4, 0, 1, 2, 3; with nothing selected it starts at 0.
                const int i = (current + step + last + 1) % (last + 1);
                if (!items_[static_cast<std::size_t>(i)].empty() &&
                    platform::cp1250ToUpper(static_cast<unsigned char>(items_[static_cast<std::size_t>(i)][0])) == wanted) {
                    next = i;
                    break;
                }
            }
            break;
        }
    }
    // A key that moves nothing, such as Up on the first entry, raises no click event.
    if (next == current) return;
    setItemIndex(next);
    WinControl::clickEvent();
}

const platform::Image& ListBox::itemText(std::size_t index, bool selected) {
    auto& cache = selected ? selectedText_ : normalText_;
    if (cache.size() != items_.size()) cache.assign(items_.size(), {});
    // An empty entry is never rendered; its image stays empty and the painting skips it.
    if (cache[index].empty() && !items_[index].empty())
        cache[index] = platform::renderText(platform::cp1250ToUtf8(items_[index]), font_.face(),
                                            selected ? platform::colors::highlightText : font_.color);
    return cache[index];
}

void ListBox::paintBackground(Painter& painter) {
    painter.fill({0, 0, width(), height()}, platform::colors::window);
    // Only the entries that meet the clip are drawn.
    const platform::Rect local = painter.clip().translated(-painter.origin().x, -painter.origin().y);
    const int first = std::max(0, local.top / itemHeight_);
    // The bottom edge is exclusive, hence the - 1: with rows of 16, a clip ending at 96 stops at
    // row 5. For an empty list this is -1 and the loop does not run.
    const int last = std::min(static_cast<int>(items_.size()) - 1, (local.bottom() - 1) / itemHeight_);
    const Form* f = form();
    const bool focused = f && f->activeControl() == this;
    for (int i = first; i <= last; ++i) {
        const int y = i * itemHeight_;
        const bool selected = i == itemIndex_;
        if (selected) painter.fill({0, y, width(), itemHeight_}, platform::colors::highlight);
        const platform::Image& text = itemText(static_cast<std::size_t>(i), selected);
        // Centred in the row: a 12-pixel image in a 16-pixel row starts 2 pixels down.
        if (!text.empty()) painter.draw(text, {2, y + (itemHeight_ - text.height()) / 2});
        if (selected && focused) {
            // The focus mark is a dotted line along the row's top and bottom, every second pixel
            // set.
            for (int x = 0; x < width(); x += 2) {
                painter.plot(x, y, platform::colors::white);
                painter.plot(x, y + itemHeight_ - 1, platform::colors::white);
            }
        }
    }
}

}  // namespace toolkit
