// A client that asks for a selection, for the owner's tests:
//
//   selection_requestor SELECTION COMMAND [ARG...]
//
//   get TARGET [TIME]     converts SELECTION to TARGET (at TIME, else
//                         CurrentTime) and writes what came to standard
//                         output: text as it is, atoms by name one a line,
//                         an INTEGER as a number; a refusal prints
//                         "refused" and exits with status 3
//   two FILE1 FILE2       two UTF8_STRING transfers at once, into two
//                         properties of one window, each to its file
//   multiple FILE1 FILE2  one MULTIPLE request for UTF8_STRING, STRING and
//                         a target nobody serves; the texts to the files,
//                         and each pair's answer ("P1", "P2", "None") a line
//   spoof FILE            reads UTF8_STRING while a second connection sends
//                         the owner's window made-up PropertyNotify (delete)
//                         and DestroyNotify events for this transfer before
//                         every piece; the text to FILE
//   trickle SECONDS       reads UTF8_STRING, taking a piece every SECONDS;
//                         prints "dropped after N bytes" once no piece has
//                         come for 10 s
//
//   manage FILE           a clipboard manager: owns SELECTION (such as
//                         CLIPBOARD_MANAGER), prints "ready", and when asked
//                         to SAVE_TARGETS prints the targets offered, reads
//                         every one of CLIPBOARD's text targets among them
//                         (UTF8_STRING to FILE, STRING to FILE.latin1),
//                         answers, and exits
//   ignore                owns SELECTION, prints "ready", and never answers
//   owner                 prints whether a client owns SELECTION: "owned"
//                         or "None"
//
// A transfer that makes no progress for 10 s (but in trickle) prints
// "stalled" and exits with status 4.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "selection_reply.h"

namespace {

Display* display;
Window window;
Atom selection, incr;
constexpr int kPatience = 10;  // seconds

Atom Intern(const char* name) { return XInternAtom(display, name, False); }

[[noreturn]] void Quit(const char* what, int status) {
  std::puts(what);
  std::fflush(stdout);
  std::exit(status);
}

// The next event for our window, waited for at most `seconds`; false when
// none came.
bool NextEvent(XEvent& event, int seconds = kPatience) {
  while (!XPending(display)) {
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    if (poll(&fd, 1, seconds * 1000) <= 0) return false;
  }
  XNextEvent(display, &event);
  return true;
}

struct Read {
  Atom type = None;
  int format = 0;
  std::string bytes;  // format 8: the bytes; 32: the values as longs
};

Read TakeProperty(Atom property) {
  Read read;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, window, property, 0, 1L << 28, True, AnyPropertyType, &read.type,
                     &read.format, &items, &after, &data);
  const std::size_t unit = read.format == 32 ? sizeof(long) : read.format / 8;
  if (data) read.bytes.assign(reinterpret_cast<char*>(data), items * unit);
  XFree(data);
  return read;
}

// The texts of transfers under way, by property.
struct Transfers {
  std::map<Atom, std::string> texts;
  std::map<Atom, bool> incremental, done;

  // Takes a reply's property: text ends its transfer, INCR starts one.
  void start(Atom property) {
    const Read read = TakeProperty(property);
    if (read.type == incr) {
      incremental[property] = true;
    } else {
      texts[property] = read.bytes;
      done[property] = true;
    }
  }

  bool all_done() const {
    for (const auto& [property, finished] : done)
      if (!finished) return false;
    return true;
  }

  // Takes one new piece; true if it was one of ours.
  bool take_piece(const XPropertyEvent& event) {
    if (event.state != PropertyNewValue || !incremental[event.atom] || done[event.atom])
      return false;
    const Read read = TakeProperty(event.atom);
    if (read.bytes.empty()) done[event.atom] = true;
    texts[event.atom] += read.bytes;
    return true;
  }
};

void Ask(Atom target, Atom property, Time time = CurrentTime) {
  XConvertSelection(display, selection, target, property, window, time);
  XFlush(display);
}

// Waits for the owner's answer to the one request out; a refusal ends this
// client with status 3.
void AwaitAnswer() {
  XEvent event;
  do {
    if (!NextEvent(event)) Quit("stalled", 4);
  } while (event.type != SelectionNotify);
  if (event.xselection.property == None) Quit("refused", 3);
}

// Waits for the replies to `asked` requests, then for the pieces of all
// transfers; `before_piece` runs before each piece is asked for.
template <typename BeforePiece>
Transfers Receive(int asked, BeforePiece before_piece) {
  Transfers transfers;
  for (XEvent event; asked > 0 || !transfers.all_done();) {
    if (!NextEvent(event)) Quit("stalled", 4);
    if (event.type == SelectionNotify) {
      --asked;
      if (event.xselection.property == None) Quit("refused", 3);
      transfers.done[event.xselection.property] = false;
      before_piece();
      transfers.start(event.xselection.property);
    } else if (event.type == PropertyNotify && transfers.take_piece(event.xproperty)) {
      before_piece();
    }
  }
  return transfers;
}

Transfers Receive(int asked) {
  return Receive(asked, [] {});
}

void WriteFile(const char* path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void Get(int argc, char** argv) {
  const Atom target = Intern(argv[0]);
  const Atom property = Intern("P1");
  Ask(target, property, argc > 1 ? std::strtoul(argv[1], nullptr, 10) : CurrentTime);
  AwaitAnswer();
  const Read read = TakeProperty(property);
  if (read.type == XA_ATOM) {
    const auto* atoms = reinterpret_cast<const long*>(read.bytes.data());
    for (std::size_t i = 0; i < read.bytes.size() / sizeof(long); ++i)
      std::printf("%s\n", XGetAtomName(display, static_cast<Atom>(atoms[i])));
  } else if (read.type == XA_INTEGER) {
    std::printf("%lu\n", *reinterpret_cast<const unsigned long*>(read.bytes.data()) & 0xFFFFFFFF);
  } else if (read.type == incr) {
    Transfers transfers;
    transfers.incremental[property] = true;
    transfers.done[property] = false;
    for (XEvent event; !transfers.all_done();) {
      if (!NextEvent(event)) Quit("stalled", 4);
      if (event.type == PropertyNotify) transfers.take_piece(event.xproperty);
    }
    std::fwrite(transfers.texts[property].data(), 1, transfers.texts[property].size(), stdout);
  } else {
    std::fwrite(read.bytes.data(), 1, read.bytes.size(), stdout);
  }
}

void Two(char** argv) {
  const Atom p1 = Intern("P1"), p2 = Intern("P2");
  Ask(Intern("UTF8_STRING"), p1);
  Ask(Intern("UTF8_STRING"), p2);
  Transfers transfers = Receive(2);
  WriteFile(argv[0], transfers.texts[p1]);
  WriteFile(argv[1], transfers.texts[p2]);
}

void Multiple(char** argv) {
  const Atom p1 = Intern("P1"), p2 = Intern("P2"), p3 = Intern("P3");
  const Atom multiple = Intern("MULTIPLE");
  const long pairs[] = {static_cast<long>(Intern("UTF8_STRING")),
                        static_cast<long>(p1),
                        static_cast<long>(XA_STRING),
                        static_cast<long>(p2),
                        static_cast<long>(Intern("NO_ONE_SERVES_THIS")),
                        static_cast<long>(p3)};
  XChangeProperty(display, window, multiple, Intern("ATOM_PAIR"), 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(pairs), 6);
  XConvertSelection(display, selection, multiple, multiple, window, CurrentTime);
  XFlush(display);
  AwaitAnswer();
  const Read answer = TakeProperty(multiple);
  const auto* answered = reinterpret_cast<const long*>(answer.bytes.data());
  Transfers transfers;
  for (std::size_t i = 1; i < answer.bytes.size() / sizeof(long); i += 2) {
    const Atom property = static_cast<Atom>(answered[i]);
    std::printf("%s\n", property == None ? "None" : XGetAtomName(display, property));
    if (property == None) continue;
    transfers.done[property] = false;
    transfers.start(property);
  }
  for (XEvent piece; !transfers.all_done();) {
    if (!NextEvent(piece)) Quit("stalled", 4);
    if (piece.type == PropertyNotify) transfers.take_piece(piece.xproperty);
  }
  WriteFile(argv[0], transfers.texts[p1]);
  WriteFile(argv[1], transfers.texts[p2]);
}

void Spoof(char** argv) {
  Display* third = XOpenDisplay(nullptr);
  const Window owner = XGetSelectionOwner(third, selection);
  const Atom property = Intern("P1");
  const auto lie = [&] {
    XEvent fake{};
    fake.xproperty.type = PropertyNotify;
    fake.xproperty.window = window;
    fake.xproperty.atom = property;
    fake.xproperty.state = PropertyDelete;
    XSendEvent(third, owner, False, NoEventMask, &fake);
    XSendEvent(third, owner, False, NoEventMask, &fake);
    XEvent gone{};
    gone.xdestroywindow.type = DestroyNotify;
    gone.xdestroywindow.event = window;
    gone.xdestroywindow.window = window;
    XSendEvent(third, owner, False, NoEventMask, &gone);
    XSync(third, False);
  };
  Ask(Intern("UTF8_STRING"), property);
  Transfers transfers = Receive(1, lie);
  WriteFile(argv[0], transfers.texts[property]);
}

void Trickle(char** argv) {
  const int seconds = std::atoi(argv[0]);
  const Atom property = Intern("P1");
  Ask(Intern("UTF8_STRING"), property);
  AwaitAnswer();
  std::size_t bytes = 0;
  XDeleteProperty(display, window, property);  // the INCR announcement
  XFlush(display);
  for (XEvent event;;) {
    if (!NextEvent(event)) break;
    if (event.type != PropertyNotify || event.xproperty.state != PropertyNewValue) continue;
    sleep(static_cast<unsigned>(seconds));
    const Read read = TakeProperty(property);
    if (read.bytes.empty()) Quit("complete", 0);
    bytes += read.bytes.size();
  }
  std::printf("dropped after %zu bytes\n", bytes);
}

// Owns `selection` and waits for the request to save the clipboard.
XSelectionRequestEvent AwaitSaveTargets() {
  XSetSelectionOwner(display, selection, window, CurrentTime);
  if (XGetSelectionOwner(display, selection) != window) Quit("not the owner", 1);
  std::printf("ready\n");
  std::fflush(stdout);
  for (XEvent event;;) {
    XNextEvent(display, &event);
    if (event.type == SelectionRequest) return event.xselectionrequest;
  }
}

void Manage(char** argv) {
  const XSelectionRequestEvent request = AwaitSaveTargets();
  if (request.target != Intern("SAVE_TARGETS")) Quit("not SAVE_TARGETS", 1);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, request.requestor, request.property, 0, 1024, False, XA_ATOM, &type,
                     &format, &count, &after, &data);
  const auto* offered = reinterpret_cast<const Atom*>(data);
  selection = Intern("CLIPBOARD");
  for (unsigned long i = 0; i < count; ++i) {
    std::printf("%s\n", XGetAtomName(display, offered[i]));
    std::string path = argv[0];
    if (offered[i] == XA_STRING)
      path += ".latin1";
    else if (offered[i] != Intern("UTF8_STRING"))
      continue;
    Ask(offered[i], Intern("P1"));
    WriteFile(path.c_str(), Receive(1).texts[Intern("P1")]);
  }
  XFree(data);
  XEvent reply = SelectionReply(request, request.property);
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XSync(display, False);
}

void Ignore() {
  AwaitSaveTargets();
  pause();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: selection_requestor SELECTION COMMAND [ARG...]\n");
    return 2;
  }
  display = XOpenDisplay(nullptr);
  if (!display) return 1;
  window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, window, PropertyChangeMask);
  selection = Intern(argv[1]);
  incr = Intern("INCR");
  const std::string command = argv[2];
  if (command == "get" && argc >= 4) {
    Get(argc - 3, argv + 3);
  } else if (command == "two" && argc == 5) {
    Two(argv + 3);
  } else if (command == "multiple" && argc == 5) {
    Multiple(argv + 3);
  } else if (command == "spoof" && argc == 4) {
    Spoof(argv + 3);
  } else if (command == "trickle" && argc == 4) {
    Trickle(argv + 3);
  } else if (command == "manage" && argc == 4) {
    Manage(argv + 3);
  } else if (command == "ignore" && argc == 3) {
    Ignore();
  } else if (command == "owner" && argc == 3) {
    std::puts(XGetSelectionOwner(display, selection) == None ? "None" : "owned");
  } else {
    std::fprintf(stderr, "selection_requestor: unknown command or arguments\n");
    return 2;
  }
  return 0;
}
