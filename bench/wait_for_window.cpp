// wait_for_window [--gone] TITLE [TIMEOUT_S]: returns as soon as a
// viewable window named TITLE exists on the display (with --gone: as soon as
// none does). Looks again on every change of the root window's children and
// of theirs (a window manager's frames), and only then: a tool that polled
// would take processor time from the program it times (xdotool's --sync
// polls every half second). Exits 1 on timeout.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsNamed(Display* display, Window window, const char* title) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return false;
  const bool same = std::strcmp(name, title) == 0;
  XFree(name);
  return same;
}

bool FindViewable(Display* display, Window window, const char* title, int depth) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  if (attributes.map_state == IsViewable && IsNamed(display, window, title)) return true;
  if (depth == 0) return false;
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i)
    found = FindViewable(display, children[i], title, depth - 1);
  if (children) XFree(children);
  return found;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Windows under a window manager's frame are two levels down: changes there
// are reported to whoever listens on the frame.
void ListenToChildren(Display* display, Window window) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) XSelectInput(display, children[i], SubstructureNotifyMask);
  if (children) XFree(children);
}

}  // namespace

int main(int argc, char** argv) {
  const bool gone = argc > 1 && std::strcmp(argv[1], "--gone") == 0;
  if (gone) {
    --argc;
    ++argv;
  }
  if (argc < 2) {
    std::fputs("usage: wait_for_window [--gone] TITLE [TIMEOUT_S]\n", stderr);
    return 2;
  }
  const char* title = argv[1];
  const auto timeout =
      std::chrono::milliseconds(static_cast<long>(1000 * (argc > 2 ? std::atof(argv[2]) : 60)));
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  XSetErrorHandler(IgnoreErrors);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  ListenToChildren(display, root);
  for (;;) {
    if (FindViewable(display, root, title, 2) != gone) return 0;
    XSync(display, False);
    while (!XPending(display)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return 1;
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(std::min<long>(left.count(), 1000)));
    }
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify && event.xcreatewindow.parent == root)
        XSelectInput(display, event.xcreatewindow.window, SubstructureNotifyMask);
    }
  }
}
