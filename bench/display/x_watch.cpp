// Watches a program from the X server's side, for the benchmarks.
//
//   x_watch first-paint X Y -- PROGRAM ARGS...
//     starts the program and prints the microseconds from its exec until the
//     screen pixel (X, Y) is no longer black; then ends the program.
//   x_watch usage -- PROGRAM ARGS...
//     runs the program to its end and prints "cpu SECONDS maxrss KB" (user and
//     system time of the program and its peak resident memory).
//   x_watch damage SECONDS
//     prints the pixels drawn into the top-level windows of the screen during
//     the next SECONDS, as the X server's damage reports count them, in one
//     line: "pixels P reports R bursts B" (a burst is a run of reports less
//     than 20 ms apart, one present).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

int firstPaint(Display* d, int x, int y, char** program) {
    const Window root = DefaultRootWindow(d);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        execvp(program[0], program);
        _exit(127);
    }
    long long micros = -1;
    while (Clock::now() - start < std::chrono::seconds(30)) {
        if (XImage* image = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap)) {
            const unsigned long pixel = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            if ((pixel & 0xFFFFFF) != 0) {
                micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
                break;
            }
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(child, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (i == 99) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
    }
    if (micros < 0) {
        std::fprintf(stderr, "x_watch: the program showed nothing at %d,%d\n", x, y);
        return 1;
    }
    std::printf("%lld\n", micros);
    return 0;
}

int usage(char** program) {
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        execvp(program[0], program);
        _exit(127);
    }
    int status = 0;
    rusage used{};
    if (wait4(child, &status, 0, &used) != child) return 1;
    std::printf("cpu %.3f maxrss %ld\n",
                static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                    static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6,
                used.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

int damage(Display* d, double seconds) {
    int eventBase = 0, errorBase = 0;
    if (!XDamageQueryExtension(d, &eventBase, &errorBase)) {
        std::fprintf(stderr, "x_watch: the X server has no DAMAGE extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(d, root, &rootReturn, &parent, &children, &count);
    std::vector<Damage> damages;
    for (unsigned i = 0; i < count; ++i) damages.push_back(XDamageCreate(d, children[i], XDamageReportRawRectangles));
    if (children) XFree(children);
    XSync(d, False);
    // Reports of drawing done before the watch began are not counted.
    while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
    }
    long long pixels = 0, reports = 0, bursts = 0;
    Clock::time_point lastReport{};
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const int fd = ConnectionNumber(d);
    while (Clock::now() < end) {
        if (!XPending(d)) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - Clock::now()).count();
            if (left <= 0) break;
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval tv{static_cast<time_t>(left / 1000000), static_cast<suseconds_t>(left % 1000000)};
            select(fd + 1, &set, nullptr, nullptr, &tv);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != eventBase + XDamageNotify) continue;
        const auto* n = reinterpret_cast<const XDamageNotifyEvent*>(&e);
        pixels += static_cast<long long>(n->area.width) * n->area.height;
        ++reports;
        const auto now = Clock::now();
        if (reports == 1 || now - lastReport > std::chrono::milliseconds(20)) ++bursts;
        lastReport = now;
    }
    for (Damage damage : damages) XDamageDestroy(d, damage);
    std::printf("pixels %lld reports %lld bursts %lld\n", pixels, reports, bursts);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x_watch: no display\n");
        return 1;
    }
    XSetErrorHandler(&ignoreErrors);
    if (argc >= 6 && std::strcmp(argv[1], "first-paint") == 0 && std::strcmp(argv[4], "--") == 0)
        return firstPaint(d, std::atoi(argv[2]), std::atoi(argv[3]), argv + 5);
    if (argc >= 4 && std::strcmp(argv[1], "usage") == 0 && std::strcmp(argv[2], "--") == 0) return usage(argv + 3);
    if (argc == 3 && std::strcmp(argv[1], "damage") == 0) return damage(d, std::atof(argv[2]));
    std::fprintf(stderr, "usage: x_watch first-paint X Y -- PROGRAM ARGS... | x_watch usage -- PROGRAM... | x_watch damage SECONDS\n");
    return 2;
}
