/*
 * Scrolling rewrites the children's own bounds, so no offset is stored and successive steps simply
 * add up.
 */
#include "toolkit/scroll_box.h"

#include <vector>

namespace toolkit {

void ScrollBox::scrollBy(int dx, int dy) {
    const std::vector<Control*> kids = children();
    for (Control* c : kids) c->setBounds(c->bounds().translated(dx, dy));
    invalidate();
}

void ScrollBox::paintBackground(Painter& painter) { painter.fill({0, 0, width(), height()}, color_); }

}  // namespace toolkit
