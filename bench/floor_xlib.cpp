// SPDX-License-Identifier: MIT
// The least any X11 program costs from a press to a changed pixel: a bare
// Xlib window of the game's size that fills a 16 x 16 square at the pointer,
// in the other of two colours, on each ButtonPress (snappy.sh).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("floor_xlib: cannot open the display\n", stderr);
        return 1;
    }
    const int screen = DefaultScreen(display);
    const unsigned long green = 0x00c000;
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 37, 45, 443,
                                              394, 0, 0, green);
    XStoreName(display, window, "Vexle floor - Xlib");
    XSelectInput(display, window, ButtonPressMask | ExposureMask);
    XMapWindow(display, window);
    GC gc = XCreateGC(display, window, 0, nullptr);
    bool dark = false;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ButtonPress) {
            dark = !dark;
            XSetForeground(display, gc, dark ? 0x000000 : 0xffff00);
            XFillRectangle(display, window, gc, event.xbutton.x - 8, event.xbutton.y - 8, 16, 16);
            XFlush(display);
        }
    }
}
