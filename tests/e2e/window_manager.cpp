// The test window manager: the least that a desktop's window manager does
// for the course's window. It maps and configures windows as they ask, and
// honours the EWMH full-screen request (_NET_WM_STATE with
// _NET_WM_STATE_FULLSCREEN): the window covers the screen, and leaving full
// screen gives it back its place and size. No frames, no focus policy.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <map>

namespace {

// A window's position and size as read just before it went to full screen, used to put it back.
struct Place {
    int x, y;
    unsigned width, height;
};

Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

// Xlib's default handler ends the process on a protocol error. A window can vanish between its
// request and the answer to it, and the manager must outlive that.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "window manager: no display\n");
        return 1;
    }
    XSetErrorHandler(&ignoreErrors);
    const Window root = DefaultRootWindow(d);
    const int screen = DefaultScreen(d);
    const Atom netWmState = atom(d, "_NET_WM_STATE");
    const Atom fullscreen = atom(d, "_NET_WM_STATE_FULLSCREEN");
    const Atom supported = atom(d, "_NET_SUPPORTED");
    const Atom check = atom(d, "_NET_SUPPORTING_WM_CHECK");
    const Atom wmName = atom(d, "_NET_WM_NAME");
    const Atom utf8 = atom(d, "UTF8_STRING");

    // With the redirect mask, map and configure requests for the root's children arrive here as
    // events and have no effect until the loop carries them out. The notify mask brings the
    // DestroyNotify events that clear saved places.
    XSelectInput(d, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(d, False);

    // The window EWMH asks for as proof of a live manager: it is never mapped, and both it and the
    // root carry its id in the check property, which clients compare.
    const Window self = XCreateSimpleWindow(d, root, -10, -10, 1, 1, 0, 0, 0);
    const char name[] = "wirsk-e2e-wm";
    XChangeProperty(d, self, wmName, utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(name),
                    sizeof name - 1);
    // Format 32 data is passed to Xlib as an array of longs, whatever the machine's word size;
    // Window and Atom are such types, so their addresses can be handed over directly.
    XChangeProperty(d, self, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&self), 1);
    const Atom list[] = {netWmState, fullscreen, check};
    XChangeProperty(d, root, supported, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(list), 3);
    XChangeProperty(d, root, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&self), 1);
    XFlush(d);

    // Being in this map is what makes a window full screen for the manager; no other flag is kept.
    std::map<Window, Place> saved;  // windows in full screen, with their place before
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        switch (e.type) {
            case MapRequest:
                XMapWindow(d, e.xmaprequest.window);
                break;
            case ConfigureRequest: {
                const XConfigureRequestEvent& r = e.xconfigurerequest;
                if (saved.count(r.window)) break;  // a full-screen window keeps the screen
                XWindowChanges c{};
                c.x = r.x;
                c.y = r.y;
                c.width = r.width;
                c.height = r.height;
                c.border_width = r.border_width;
                c.sibling = r.above;
                c.stack_mode = r.detail;
                // The request's own mask goes along, so only the fields the client set are applied
                // and the rest of c is ignored.
                XConfigureWindow(d, r.window, static_cast<unsigned>(r.value_mask), &c);
                break;
            }
            case ClientMessage: {
                const XClientMessageEvent& m = e.xclient;
                if (m.message_type != netWmState || m.format != 32) break;
                // One message may change two states at once, so the full-screen atom can stand in
                // either place.
                if (static_cast<Atom>(m.data.l[1]) != fullscreen && static_cast<Atom>(m.data.l[2]) != fullscreen) break;
                const long action = m.data.l[0];  // 0 remove, 1 add, 2 toggle
                const bool isFull = saved.count(m.window) != 0;
                // A toggle on a window already in the map gives false and leads to the restore
                // below. An add on such a window matches neither branch, so its saved place is not
                // overwritten with the screen's size.
                const bool wantFull = action == 2 ? !isFull : action == 1;
                if (wantFull && !isFull) {
                    Window rootReturn;
                    int x, y;
                    unsigned w, h, border, depth;
                    // Must come before the resize, while the old place can still be read. It
                    // returns zero when the window is gone, and then nothing is saved.
                    if (!XGetGeometry(d, m.window, &rootReturn, &x, &y, &w, &h, &border, &depth)) break;
                    saved[m.window] = {x, y, w, h};
                    XChangeProperty(d, m.window, netWmState, XA_ATOM, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(&fullscreen), 1);
                    XMoveResizeWindow(d, m.window, 0, 0, static_cast<unsigned>(DisplayWidth(d, screen)),
                                      static_cast<unsigned>(DisplayHeight(d, screen)));
                    XRaiseWindow(d, m.window);
                } else if (!wantFull && isFull) {
                    const Place p = saved[m.window];
                    saved.erase(m.window);
                    // Written with no items, the property stays on the window but lists no state.
                    XChangeProperty(d, m.window, netWmState, XA_ATOM, 32, PropModeReplace, nullptr, 0);
                    XMoveResizeWindow(d, m.window, p.x, p.y, p.width, p.height);
                }
                break;
            }
            case DestroyNotify:
                // Without this a later window given the same id would count as full screen and
                // have its configure requests dropped. Erasing an id that is not in the map does
                // nothing.
                saved.erase(e.xdestroywindow.window);
                break;
            default:
                break;
        }
        XFlush(d);
    }
}
