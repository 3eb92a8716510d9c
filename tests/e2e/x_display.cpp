/*
 * Looks at an X server from the test's side, over one connection opened in the constructor and
 * closed in the destructor, and sends it a few requests that a window manager would make. The
 * window search walks the server's tree and hands back a plain window id, which other calls take
 * as an argument and which may go stale in between. Cursor shapes are recognised by comparison:
 * learnCursors fills a table of images and cursorShape looks the current one up, so the table has
 * to be filled first. What is drawn can be had as pixels copied at once or as damage rectangles
 * gathered over a time span.
 */
#include "tests/e2e/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace e2e {

const char* toString(PointerShape shape) {
    switch (shape) {
        case PointerShape::arrow: return "arrow";
        case PointerShape::hand: return "hand";
        case PointerShape::hourglass: return "hourglass";
    }
    // Reached only by a value outside the enum. With no default case, the compiler can warn when a
    // new shape is left out of the switch.
    return "?";
}

namespace {
// Windows come and go while the test looks at them; Xlib's default handler
// would end the test at the first one that has gone.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }
}  // namespace

XDisplay::XDisplay(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (!display_) throw std::runtime_error("cannot open the display " + display);
    // The handler belongs to the whole process, not to this connection. With errors swallowed, the
    // methods below learn that a window has gone from what their calls return.
    XSetErrorHandler(&ignoreXErrors);
    int event = 0, error = 0;
    if (!XFixesQueryExtension(display_, &event, &error))
        throw std::runtime_error("the X server " + display + " has no XFixes extension");
}

XDisplay::~XDisplay() {
    if (display_) XCloseDisplay(display_);
}

std::optional<unsigned long> XDisplay::windowOf(pid_t pid) {
    // The program's window is a child of the root window, or, under a window
    // manager that frames its windows, a child of its frame.
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    std::optional<unsigned long> found;
    const auto search = [&](auto& self, Window parentWindow, int depth) -> void {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, parentWindow, &root, &parent, &children, &count)) return;
        for (unsigned i = 0; i < count && !found; ++i) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                   &after, &data) == Success &&
                data && items == 1 && format == 32) {
                // Xlib hands over format 32 items as longs, 8 bytes each on 64-bit Linux, so the
                // data is read as unsigned long and not as a 32-bit integer.
                const auto owner = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
                XWindowAttributes a{};
                // A process may own windows that are not shown. Only a viewable one counts, so a
                // program whose window is not mapped yet gives nothing.
                if (owner == pid && XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable)
                    found = children[i];
            }
            if (data) XFree(data);
        }
        // Descends only after all children at this level have been tested without a match.
        for (unsigned i = 0; i < count && !found && depth > 0; ++i) self(self, children[i], depth - 1);
        if (children) XFree(children);
    };
    // Depth 2 at the root reaches three levels: its children, their children at depth 1, and
    // theirs at depth 0, where the descent ends.
    search(search, DefaultRootWindow(display_), 2);
    return found;
}

platform::Image XDisplay::icon(unsigned long window) {
    // Width, height, then the pixels as 0xAARRGGBB, each in a long.
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    platform::Image out;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_ICON", False), 0, 1 << 20, False,
                           XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
        data && format == 32 && items >= 2) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        const auto w = static_cast<int>(values[0]), h = static_cast<int>(values[1]);
        // The sides are bounded before they are multiplied, and the item count is checked against
        // the product, so the loop stays inside the data: a 32 x 32 icon needs 2 + 1024 = 1026
        // items. A property that fails the check leaves the image empty.
        if (w > 0 && h > 0 && w <= 1024 && h <= 1024 &&
            items >= 2 + static_cast<unsigned long>(w) * static_cast<unsigned long>(h)) {
            out = platform::Image(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    out.at(x, y) = static_cast<platform::Pixel>(values[2 + static_cast<std::size_t>(y * w + x)]);
        }
    }
    if (data) XFree(data);
    return out;
}

bool XDisplay::focusWindowAt(platform::Point p) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return false;
    Window found = 0;
    // Children come bottom first.
    for (unsigned i = count; i > 0 && !found; --i) {
        XWindowAttributes a{};
        // Children of the root have their position in screen pixels. The right and bottom edges
        // are exclusive: a window at x 100 with width 50 covers 100 to 149.
        if (XGetWindowAttributes(display_, children[i - 1], &a) && a.map_state == IsViewable && p.x >= a.x &&
            p.y >= a.y && p.x < a.x + a.width && p.y < a.y + a.height)
            found = children[i - 1];
    }
    if (children) XFree(children);
    if (!found) return false;
    XSetInputFocus(display_, found, RevertToPointerRoot, CurrentTime);
    // Waits until the server has handled the focus change, so that keys sent afterwards, even over
    // another connection, meet the new focus.
    XSync(display_, False);
    return true;
}

void XDisplay::requestClose(unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. That client
    // decides what to do with it, and this call does not wait for the outcome.
    XSendEvent(display_, window, False, NoEventMask, &e);
    XFlush(display_);
}

std::optional<platform::Rect> XDisplay::geometry(unsigned long window) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display_, window, &a) || a.map_state != IsViewable) return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame. Translating the window's own origin to the root gives its place on the screen.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return platform::Rect{x, y, a.width, a.height};
}

CursorImage XDisplay::cursor() {
    CursorImage out;
    XFixesCursorImage* image = XFixesGetCursorImage(display_);
    if (!image) return out;
    out.width = image->width;
    out.height = image->height;
    out.xhot = image->xhot;
    out.yhot = image->yhot;
    // Copied before XFree releases the image together with its pixels. Xlib keeps each 32-bit
    // pixel in a long, hence the element type.
    out.pixels.assign(image->pixels, image->pixels + static_cast<std::size_t>(image->width) * image->height);
    XFree(image);
    return out;
}

void XDisplay::learnCursors() {
    const Window root = DefaultRootWindow(display_);
    const int screen = DefaultScreen(display_);
    const int w = DisplayWidth(display_, screen), h = DisplayHeight(display_, screen);
    const std::pair<PointerShape, unsigned> fonts[] = {
        {PointerShape::arrow, XC_left_ptr}, {PointerShape::hand, XC_hand2}, {PointerShape::hourglass, XC_watch}};
    shapes_.clear();
    for (const auto& [shape, glyph] : fonts) {
        const Cursor c = XCreateFontCursor(display_, glyph);
        XSetWindowAttributes attributes{};
        attributes.cursor = c;
        // Keeps a window manager from framing or moving the probe. Being InputOnly, the probe
        // draws nothing but still sets the cursor.
        attributes.override_redirect = True;
        const Window probe = XCreateWindow(display_, root, w - 16, h - 16, 16, 16, 0, CopyFromParent, InputOnly,
                                           CopyFromParent, CWCursor | CWOverrideRedirect, &attributes);
        XMapRaised(display_, probe);
        // To the middle of the probe: on an 800 x 600 screen it starts at (784, 584) and the
        // pointer lands on (792, 592).
        XWarpPointer(display_, None, probe, 0, 0, 0, 0, 8, 8);
        XSync(display_, False);
        CursorImage seen;
        // Up to 100 tries 20 ms apart, about two seconds, for an image that is not empty and
        // differs from those already learnt, so that the previous probe's cursor is not taken for
        // this one.
        for (int i = 0; i < 100; ++i) {
            seen = cursor();
            if (!seen.pixels.empty() && std::none_of(shapes_.begin(), shapes_.end(), [&](const auto& s) {
                    return s.second == seen;
                }))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Stored even when the wait ran out. A repeated image is then caught by the comparison of
        // all pairs at the end.
        shapes_.emplace_back(shape, seen);
        XDestroyWindow(display_, probe);
        XFreeCursor(display_, c);
        XSync(display_, False);
    }
    XWarpPointer(display_, None, root, 0, 0, 0, 0, w / 2, h / 2);
    XSync(display_, False);
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        for (std::size_t j = i + 1; j < shapes_.size(); ++j)
            if (shapes_[i].second == shapes_[j].second)
                throw std::runtime_error("the X server shows the same cursor for two shapes");
}

// Size, hot spot and pixels must all match, so another cursor gives nothing, and so does an empty
// table.
std::optional<PointerShape> XDisplay::cursorShape() {
    const CursorImage now = cursor();
    for (const auto& [shape, image] : shapes_)
        if (image == now) return shape;
    return std::nullopt;
}

platform::Point XDisplay::pointer() {
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rx, &ry, &wx, &wy, &mask);
    return {rx, ry};
}

std::vector<platform::Rect> XDisplay::drawnInto(unsigned long window, std::chrono::milliseconds duration) {
    int eventBase = 0, errorBase = 0;
    if (!XDamageQueryExtension(display_, &eventBase, &errorBase))
        throw std::runtime_error("the X server has no DAMAGE extension");
    // At this level the server reports each drawing operation without the damage being subtracted
    // in between. An area drawn twice can therefore appear twice in the result.
    const Damage damage = XDamageCreate(display_, window, XDamageReportRawRectangles);
    XSync(display_, False);
    // The server reports the whole window as new to the damage object first.
    while (XPending(display_)) {
        XEvent e;
        XNextEvent(display_, &e);
    }
    std::vector<platform::Rect> drawn;
    const auto end = std::chrono::steady_clock::now() + duration;
    for (;;) {
        // The queue is emptied before each poll, because Xlib may already have read events from
        // the socket, and poll would not see those.
        while (XPending(display_)) {
            XEvent e;
            XNextEvent(display_, &e);
            if (e.type != eventBase + XDamageNotify) continue;
            const auto* n = reinterpret_cast<const XDamageNotifyEvent*>(&e);
            drawn.push_back({n->area.x, n->area.y, n->area.width, n->area.height});
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // Also keeps a negative timeout from poll, which would then wait without end. Less than a
        // millisecond left rounds down to 0 and ends the loop.
        if (left.count() <= 0) break;
        pollfd p{ConnectionNumber(display_), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(left.count()));
    }
    XDamageDestroy(display_, damage);
    XSync(display_, False);
    return drawn;
}

platform::Image XDisplay::capture(platform::Rect area) {
    platform::Image out(area.width, area.height);
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.left, area.top,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    // An area reaching beyond the screen ends here: the server answers with an error, the handler
    // swallows it, and XGetImage returns null.
    if (!image) throw std::runtime_error("cannot read the screen");
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            // The shifts take eight bits per channel with red on top, as on a usual 24-bit screen:
            // 0xFF8000 gives 255, 128, 0.
            const unsigned long p = XGetPixel(image, x, y);
            out.at(x, y) = platform::rgb(static_cast<std::uint8_t>((p & image->red_mask) >> 16),
                                         static_cast<std::uint8_t>((p & image->green_mask) >> 8),
                                         static_cast<std::uint8_t>(p & image->blue_mask));
        }
    XDestroyImage(image);
    return out;
}

}  // namespace e2e
