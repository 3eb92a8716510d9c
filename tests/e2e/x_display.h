#pragma once
// What the test reads from its X server directly: the program's window and
// its place on the screen, and the cursor the server shows (XFixes).
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/image.h"

using Display = struct _XDisplay;

namespace e2e {

// The cursor image as the server shows it.
struct CursorImage {
    int width = 0;
    int height = 0;
    int xhot = 0;
    int yhot = 0;
    std::vector<unsigned long> pixels;
    friend bool operator==(const CursorImage&, const CursorImage&) = default;
};

// The font cursors that the program's SDL backend uses for its three shapes.
enum class PointerShape { arrow, hand, hourglass };
const char* toString(PointerShape shape);

class XDisplay {
public:
    explicit XDisplay(const std::string& display);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // The mapped top-level window of process `pid`, or nothing.
    std::optional<unsigned long> windowOf(pid_t pid);
    // Its place on the screen, in screen pixels; nothing once it has gone.
    std::optional<platform::Rect> geometry(unsigned long window);

    // The icon `window` gives the window manager (its first, from _NET_WM_ICON),
    // empty when it gives none.
    platform::Image icon(unsigned long window);

    // Gives the keyboard to the topmost top-level window at screen point `p`
    // (as a window manager would to the window clicked); false if there is none.
    bool focusWindowAt(platform::Point p);

    // Sends `window` the window manager's request to close (WM_DELETE_WINDOW).
    void requestClose(unsigned long window);

    CursorImage cursor();
    // Learns what each shape looks like on this server: shows a window of the
    // font cursor in a corner and reads it back. Call before the program starts.
    void learnCursors();
    // The shape of the cursor shown now, if it is one of the three.
    std::optional<PointerShape> cursorShape();

    platform::Point pointer();
    // The screen's pixels in `area`, read straight from the server: for
    // polling that must keep up with the program (screenshots are import's).
    platform::Image capture(platform::Rect area);
    // The rectangles drawn into `window` during the next `duration`, as the
    // server's DAMAGE extension reports them (window coordinates).
    std::vector<platform::Rect> drawnInto(unsigned long window, std::chrono::milliseconds duration);

private:
    Display* display_ = nullptr;
    std::vector<std::pair<PointerShape, CursorImage>> shapes_;
};

}  // namespace e2e
