// SPDX-License-Identifier: MIT
// clickwatch: presses the left button (XTest) at a point of a window, again
// and again, and times each press to the first damage (XDamage) that leaves
// the pixel under the pointer changed; with the program's pid it also counts
// the CPU time of all its threads from the press to 10 ms after the release.
//
//   clickwatch WINDOW X Y CLICKS GAP_MS [PID]
//
// One line per press: "ms us", or "lost" when the pixel did not change
// within a second. Exit status 0, 1 when the display or an extension is
// missing, 2 on a usage error.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Nanoseconds on a CPU so far, summed over every thread of the process.
long long cpuNs(long pid) {
    if (pid <= 0) {
        return 0;
    }
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long long total = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') {
                continue;
            }
            std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
            long long ns = 0;
            if (stat >> ns) {
                total += ns;
            }
        }
        closedir(dir);
    }
    return total;
}

unsigned long pixelAt(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return ~0UL;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

// Waits for damage at (x, y) that changes the pixel from `before`.
bool waitForChange(Display* display, int damageBase, Window window, int x, int y,
                   unsigned long before) {
    const auto start = Clock::now();
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (msSince(start) < 1000) {
        if (XPending(display) == 0) {
            poll(&connection, 1, 10);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != damageBase + XDamageNotify) {
            continue;
        }
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        const XRectangle& area = damage.area;
        const bool covers = x >= area.x && x < area.x + area.width && y >= area.y &&
                            y < area.y + area.height;
        if (covers && pixelAt(display, window, x, y) != before) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fputs("usage: clickwatch WINDOW X Y CLICKS GAP_MS [PID]\n", stderr);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const int clicks = std::atoi(argv[4]);
    const int gapMs = std::atoi(argv[5]);
    const long pid = argc > 6 ? std::atol(argv[6]) : 0;

    Display* display = XOpenDisplay(nullptr);
    int damageBase = 0;
    int damageError = 0;
    int ignored = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damageBase, &damageError) ||
        !XTestQueryExtension(display, &ignored, &ignored, &ignored, &ignored)) {
        std::fputs("clickwatch: no display with XDamage and XTest\n", stderr);
        return 1;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));

    for (int n = 0; n < clicks; ++n) {
        XDamageSubtract(display, damage, None, None);
        XSync(display, True);  // drops the damage so far
        const unsigned long before = pixelAt(display, window, x, y);
        const long long cpuBefore = cpuNs(pid);
        const auto pressed = Clock::now();
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XFlush(display);
        const bool changed = waitForChange(display, damageBase, window, x, y, before);
        const double ms = msSince(pressed);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const long long cpu = cpuNs(pid) - cpuBefore;
        if (changed) {
            std::printf("%.3f %lld\n", ms, cpu / 1000);
        } else {
            std::printf("lost\n");
        }
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    return 0;
}
