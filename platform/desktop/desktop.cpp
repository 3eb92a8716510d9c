#include "platform/desktop/desktop.h"

#include <algorithm>
#include <utility>

namespace platform::desktop {

namespace {

// Past this many straight parts (a region cut into pieces by many small
// changes), they are drawn into the desktop and the display takes them from there.
constexpr std::size_t kMostStraightParts = 64;

}  // namespace

Desktop::Desktop(int width, int height) : image_(width, height, colors::black), dirty_(image_.bounds()) {}

void Desktop::attach(Window& window) {
    if (std::find(stack_.begin(), stack_.end(), &window) == stack_.end()) stack_.push_back(&window);
}

void Desktop::detach(Window& window) {
    const bool wasShown = std::find(stack_.begin(), stack_.end(), &window) != stack_.end() && window.isShown();
    std::erase(stack_, &window);
    std::erase(modal_, &window);
    if (capture_ == &window) capture_ = nullptr;
    if (wasShown) invalidate(window.frame());
    if (active_ == &window) {
        active_ = nullptr;
        activateTopmost();
    }
}

void Desktop::shown(Window& window) {
    raise(window);
    invalidate(window.frame());
    activate(&window);
}

void Desktop::hidden(Window& window) {
    invalidate(window.frame());
    if (capture_ == &window) capture_ = nullptr;
    if (active_ == &window) {
        active_ = nullptr;
        window.activationChanged(false);
        activateTopmost();
    }
}

bool Desktop::isModal(const Window& window) const {
    return std::find(modal_.begin(), modal_.end(), &window) != modal_.end();
}

void Desktop::moveToTop(Window& window) {
    auto it = std::find(stack_.begin(), stack_.end(), &window);
    if (it == stack_.end() || it + 1 == stack_.end()) return;
    stack_.erase(it);
    stack_.push_back(&window);
    invalidate(window.frame());
}

void Desktop::raise(Window& window) {
    moveToTop(window);
    // A window that comes up while a modal one is up opens beneath it.
    if (!isModal(window))
        for (Window* m : modal_) moveToTop(*m);
}

void Desktop::activate(Window* window) {
    if (window && !acceptsInput(*window))
        if (Window* m = modal(); m && m->isShown()) window = m;
    if (window == active_) return;
    Window* previous = active_;
    active_ = window;
    if (previous) previous->activationChanged(false);
    if (window && active_ == window) window->activationChanged(true);
}

void Desktop::activateTopmost() {
    if (Window* m = modal(); m && m->isShown()) {
        activate(m);
        return;
    }
    activate(topmostShown());
}

void Desktop::pushModal(Window& window) { modal_.push_back(&window); }

void Desktop::popModal(Window& window) {
    auto it = std::find(modal_.rbegin(), modal_.rend(), &window);
    if (it != modal_.rend()) modal_.erase(std::next(it).base());
}

bool Desktop::acceptsInput(const Window& window) const {
    const Window* m = modal();
    return m == nullptr || m == &window;
}

Window* Desktop::windowAt(Point p) const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if ((*it)->isShown() && (*it)->frame().contains(p)) return *it;
    return nullptr;
}

Window* Desktop::topmostShown() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if ((*it)->isShown()) return *it;
    return nullptr;
}

void Desktop::routeMouse(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::mouseDown: {
            // Another button while a press holds the mouse acts nowhere. The
            // same button again means its release never came: a new press.
            if (pressed_ && event.button != pressedButton_) return;
            pressed_ = false;
            capture_ = nullptr;
            Window* target = windowAt(event.position);
            if (!target || !acceptsInput(*target)) return;
            pressed_ = true;
            pressedButton_ = event.button;
            capture_ = target;
            if (target != active_ || stack_.back() != target) {
                raise(*target);
                activate(target);
            }
            target->mouseInput(event);
            return;
        }
        case Kind::mouseUp: {
            if (!pressed_ || event.button != pressedButton_) return;
            pressed_ = false;
            Window* target = capture_;
            capture_ = nullptr;
            if (target && acceptsInput(*target)) target->mouseInput(event);
            return;
        }
        default: {
            Window* target = capture_ ? capture_ : windowAt(event.position);
            if (target && acceptsInput(*target)) target->mouseInput(event);
            return;
        }
    }
}

void Desktop::routeKey(const InputEvent& event) {
    Window* target = modal() ? modal() : active_;
    if (target && target->isShown()) target->keyInput(event);
}

CursorShape Desktop::cursorAt(Point p) const {
    Window* target = capture_ ? capture_ : windowAt(p);
    if (!target) return CursorShape::arrow;
    return target->cursorAt(p);
}

void Desktop::invalidate(Rect r) { dirty_ = dirty_.united(r.intersected(bounds())); }

void Desktop::updateFocusRing() {
    Window* target = modal() ? modal() : active_;
    std::optional<FocusRing> ring;
    if (target && target->isShown())
        if (const std::optional<Rect> around = target->focusRing(); around && !around->empty())
            ring = FocusRing{*around, target->frame().intersected(bounds())};
    if (ring == ring_) return;
    if (ring_) invalidate(focusRingBounds(*ring_));
    ring_ = ring;
    if (ring_) invalidate(focusRingBounds(*ring_));
}

Rect Desktop::compose() {
    updateFocusRing();
    return composeDirty(true);
}

Rect Desktop::composeDirty(bool withRing) {
    const Rect region = dirty_;
    if (region.empty()) return region;
    dirty_ = {};
    cutStraight(region);
    // A window may be destroyed or hidden by nothing here; iterate over a copy all the same.
    const std::vector<Window*> windows = stack_;
    // From the top down: what each window has to paint, and what no opaque
    // window above it covers (left for those beneath and for the ground).
    std::vector<Rect> open{region}, cut;
    struct Paint {
        Window* window;
        std::vector<Rect> clips;
        std::size_t above;  // how many of `higher` lie above it
    };
    std::vector<Paint> paints;
    // What is painted over the windows further down: the ring, the frames of those above.
    std::vector<Rect> higher;
    if (withRing && ring_)
        if (const Rect r = focusRingBounds(*ring_).intersected(region); !r.empty()) higher.push_back(r);
    for (auto it = windows.rbegin(); it != windows.rend() && !open.empty(); ++it) {
        Window* w = *it;
        if (!w->isShown()) continue;
        const Rect frame = w->frame();
        std::vector<Rect> clips;
        for (const Rect& r : open)
            if (const Rect c = r.intersected(frame); !c.empty()) clips.push_back(c);
        if (clips.empty()) continue;
        if (w->opaque()) {
            cut.clear();
            for (const Rect& r : open) forEachPartOutside(r, frame, [&cut](const Rect& part) { cut.push_back(part); });
            open.swap(cut);
        }
        paints.push_back({w, std::move(clips), higher.size()});
        higher.push_back(frame.intersected(region));
    }
    for (const Rect& r : open) image_.fill(r, colors::black);
    for (auto it = paints.rbegin(); it != paints.rend(); ++it) {
        PictureOffer offer(straight_, std::span<const Rect>(higher).first(it->above));
        for (const Rect& clip : it->clips) it->window->composeInto(image_, clip, takesStraight_ ? &offer : nullptr);
    }
    if (withRing && ring_) drawFocusRing(image_, *ring_, region);
    // Parts cut again and again by small changes: past a few, drawn for real.
    if (straight_.size() > kMostStraightParts) {
        drawStraightPictures(image_, straight_, bounds());
        straight_.clear();
    }
    return region;
}

void Desktop::cutStraight(Rect r) {
    if (r.empty() || straight_.empty()) return;
    std::vector<StraightPicture> kept;
    for (const StraightPicture& s : straight_)
        forEachPartOutside(s.area, r, [&](const Rect& part) { kept.push_back({s.picture, s.at, part}); });
    straight_.swap(kept);
}

void Desktop::setPicturesStraight(bool straight) {
    if (straight == takesStraight_) return;
    takesStraight_ = straight;
    if (straight) return;
    // The parts in the region due to be composed may show pictures gone
    // meanwhile: they are not read, the composition paints there anyway.
    cutStraight(dirty_);
    drawStraightPictures(image_, straight_, bounds());
    straight_.clear();
}

Image Desktop::readBack(Rect r) {
    updateFocusRing();
    // Where the ring crosses `r`, the windows are composed there without it.
    const bool ringInside = ring_ && !focusRingBounds(*ring_).intersected(r).empty();
    if (ringInside) invalidate(focusRingBounds(*ring_));
    // What is composed here has not been presented yet: it stays due, so that
    // the next composition also brings it to the display (with the ring).
    const Rect composed = composeDirty(!ringInside);
    Image out = image_.copy(r);
    drawStraightPictures(out, straight_, r, {r.left, r.top});
    invalidate(composed);
    return out;
}

}  // namespace platform::desktop
