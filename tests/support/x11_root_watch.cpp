// Watches the X server's top-level windows: prints "ready" once it listens, then one line per
// window created ("create <id>") or mapped ("map <id>") on the root window, until it is ended.
// A test runs it around a program that must not open any window.
#include <X11/Xlib.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11_root_watch: cannot open the display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify) {
      std::printf("create 0x%lx\n", event.xcreatewindow.window);
    } else if (event.type == MapNotify) {
      std::printf("map 0x%lx\n", event.xmap.window);
    } else {
      continue;
    }
    std::fflush(stdout);
  }
}
