// A CLIPBOARD owner that misbehaves in one chosen way, for the paste tests:
//
//   selection_owner MODE TEXT
//
// prints "ready" once it owns the selection, and for every request for
// text the requestor's window id, then serves the request as MODE says:
//   empty        a text of no bytes
//   wrong-type   an INTEGER in place of the text
//   missing      names a property it never writes
//   string-only  refuses UTF8_STRING and sends TEXT as STRING (Latin-1)
//   text-only    refuses all but TEXT, and sends TEXT as UTF8_STRING
//   stall        announces an incremental transfer, sends TEXT as its
//                first piece and then nothing
//   vanish       the same, but exits after the first piece
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

struct Owner {
  Display* display;
  Window window;
  Atom clipboard, utf8, text, incr;
  std::string mode;
  std::string_view content;

  bool incremental() const { return mode == "stall" || mode == "vanish"; }

  // The target this owner answers with text, and the type it sends.
  bool serves(Atom target, Atom& type) const {
    type = utf8;
    if (mode == "string-only") {
      type = XA_STRING;
      return target == XA_STRING;
    }
    if (mode == "text-only") return target == text;
    return target == utf8;
  }

  void answer(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    Atom type = None;
    if (serves(request.target, type)) {
      std::printf("requestor 0x%lx\n", request.requestor);
      std::fflush(stdout);
      reply.xselection.property = request.property;
      const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
      const int size = static_cast<int>(content.size());
      if (mode == "empty") {
        XChangeProperty(display, request.requestor, request.property, type, 8,
                        PropModeReplace, bytes, 0);
      } else if (mode == "wrong-type") {
        const long number = 12;
        XChangeProperty(display, request.requestor, request.property, XA_INTEGER, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&number),
                        1);
      } else if (incremental()) {
        XSelectInput(display, request.requestor, PropertyChangeMask);
        const long lower_bound = 1 << 30;
        XChangeProperty(display, request.requestor, request.property, incr, 32,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&lower_bound), 1);
      } else if (mode != "missing") {
        XChangeProperty(display, request.requestor, request.property, type, 8,
                        PropModeReplace, bytes, size);
      }
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
  }

  // The requestor took the announcement: the first piece, and no more.
  void first_piece(const XPropertyEvent& deleted) {
    XSelectInput(display, deleted.window, NoEventMask);
    XChangeProperty(display, deleted.window, deleted.atom, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(content.data()),
                    static_cast<int>(content.size()));
    XSync(display, False);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: selection_owner MODE TEXT\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  // Requestors may be gone by the time they are written to.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  Owner owner{
      display,
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0),
      XInternAtom(display, "CLIPBOARD", False),
      XInternAtom(display, "UTF8_STRING", False),
      XInternAtom(display, "TEXT", False),
      XInternAtom(display, "INCR", False),
      argv[1],
      argv[2]};
  XSetSelectionOwner(display, owner.clipboard, owner.window, CurrentTime);
  if (XGetSelectionOwner(display, owner.clipboard) != owner.window) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionRequest) {
      owner.answer(event.xselectionrequest);
    } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
      owner.first_piece(event.xproperty);
      if (owner.mode == "vanish") return 0;
    }
  }
}
