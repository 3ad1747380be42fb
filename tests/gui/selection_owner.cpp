// A CLIPBOARD (or SELECTION's) owner that misbehaves in one chosen way, for
// the paste tests:
//
//   selection_owner MODE TEXT [SELECTION]
//
// prints "ready" once it owns the selection, and for every request for
// text the requestor's window id, then serves the request as MODE says:
//   file         serves the bytes of the file TEXT names, as they are: in
//                pieces of 256 KiB (INCR) when it is larger, for as long as
//                the requestor reads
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

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "selection_reply.h"

namespace {

constexpr std::size_t kPiece = 256 << 10;

struct Owner {
  Display* display;
  Window window;
  Atom utf8, text, incr;
  std::string mode;
  std::string content;
  std::size_t sent = 0;  // of an incremental transfer

  bool incremental() const {
    return mode == "stall" || mode == "vanish" || (mode == "file" && content.size() > kPiece);
  }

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
    XEvent reply = SelectionReply(request, None);
    Atom type = None;
    if (serves(request.target, type)) {
      sent = 0;
      std::printf("requestor 0x%lx\n", request.requestor);
      std::fflush(stdout);
      reply.xselection.property = request.property;
      const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
      const int size = static_cast<int>(content.size());
      if (mode == "empty") {
        XChangeProperty(display, request.requestor, request.property, type, 8, PropModeReplace,
                        bytes, 0);
      } else if (mode == "wrong-type") {
        const long number = 12;
        XChangeProperty(display, request.requestor, request.property, XA_INTEGER, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&number), 1);
      } else if (incremental()) {
        XSelectInput(display, request.requestor, PropertyChangeMask);
        const long lower_bound = 1 << 30;
        XChangeProperty(display, request.requestor, request.property, incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&lower_bound), 1);
      } else if (mode != "missing") {
        XChangeProperty(display, request.requestor, request.property, type, 8, PropModeReplace,
                        bytes, size);
      }
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
  }

  // The requestor took the announcement or a piece: the next piece, or,
  // but in file mode, the first piece and no more.
  void next_piece(const XPropertyEvent& deleted) {
    const bool whole = mode == "file";
    if (!whole) XSelectInput(display, deleted.window, NoEventMask);
    const std::size_t size = whole ? std::min(kPiece, content.size() - sent) : content.size();
    XChangeProperty(display, deleted.window, deleted.atom, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(content.data() + sent),
                    static_cast<int>(size));
    if (whole) sent += size;
    XSync(display, False);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: selection_owner MODE TEXT [SELECTION]\n");
    return 2;
  }
  std::string content = argv[2];
  if (std::string_view(argv[1]) == "file") {
    std::ifstream file(argv[2], std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(file), {});
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  // Requestors may be gone by the time they are written to.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  Owner owner{display,
              XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0),
              XInternAtom(display, "UTF8_STRING", False),
              XInternAtom(display, "TEXT", False),
              XInternAtom(display, "INCR", False),
              argv[1],
              std::move(content)};
  const Atom selection = XInternAtom(display, argc == 4 ? argv[3] : "CLIPBOARD", False);
  XSetSelectionOwner(display, selection, owner.window, CurrentTime);
  if (XGetSelectionOwner(display, selection) != owner.window) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionRequest) {
      owner.answer(event.xselectionrequest);
    } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
      owner.next_piece(event.xproperty);
      if (owner.mode == "vanish") return 0;
    }
  }
}
