#include "selection_owner.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "x_display.h"
#include "x_selection.h"

namespace pitagoras::ui {

namespace {

using Clock = std::chrono::steady_clock;

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Runs requests to windows of other clients, which may be gone by now; the
// errors that brings are dropped.
template <typename Requests>
void ToForeignWindow(Requests requests) {
  XSync(fl_display, False);
  const auto previous = XSetErrorHandler(IgnoreError);
  requests();
  XSync(fl_display, False);
  XSetErrorHandler(previous);
}

class SelectionOwner {
 public:
  static SelectionOwner& instance() {
    static SelectionOwner owner;
    return owner;
  }

  void own(Atom selection, const void* source, std::function<SharedText()> text) {
    Slot& slot = slot_of(selection);
    // A source that owns the selection already claims it again (its toolkit
    // may have taken it in between) without waiting for the server: a
    // selection dragged with the mouse claims it at every move.
    const bool again = slot.text && slot.source == source;
    slot.source = source;
    slot.text = std::move(text);
    XSetSelectionOwner(fl_display, selection, window_, fl_event_time);
    if (!again && XGetSelectionOwner(fl_display, selection) != window_) slot = Slot();
    XFlush(fl_display);
  }

  void release(Atom selection, const void* source) {
    Slot& slot = slot_of(selection);
    if (!slot.text || slot.source != source) return;
    slot = Slot();
    if (XGetSelectionOwner(fl_display, selection) == window_)
      XSetSelectionOwner(fl_display, selection, None, fl_event_time);
    XFlush(fl_display);
  }

 private:
  // What the program offers in one selection, and for whom.
  struct Slot {
    const void* source = nullptr;
    std::function<SharedText()> text;  // empty while not owned
  };

  // One incremental transfer: the next piece goes out each time the
  // requestor deletes the property that held the previous one.
  struct Transfer {
    Window requestor;
    Atom property;
    Atom type;
    long old_mask;
    SharedText text;
    std::size_t sent;
    Clock::time_point last_progress;
  };

  SelectionOwner() {
    fl_open_display();
    window_ = CreateSelectionWindow();
    const XAtoms& atoms = Atoms();
    targets_ = atoms.targets;
    utf8_ = atoms.utf8_string;
    text_atom_ = atoms.text;
    incr_ = atoms.incr;
    long max_request = XExtendedMaxRequestSize(fl_display);
    if (max_request == 0) max_request = XMaxRequestSize(fl_display);
    piece_ = std::min(kMaxPiece, static_cast<std::size_t>(max_request) * 4 - 1024);
    Fl::add_system_handler(on_event, this);
  }

  static int on_event(void* event, void* owner) {
    return static_cast<SelectionOwner*>(owner)->handle(*static_cast<XEvent*>(event));
  }

  Slot& slot_of(Atom selection) { return selection == XA_PRIMARY ? primary_ : clipboard_; }

  int handle(const XEvent& event) {
    switch (event.type) {
      case SelectionRequest:
        if (event.xselectionrequest.owner != window_) return 0;
        answer(event.xselectionrequest);
        return 1;
      case SelectionClear: {
        const XSelectionClearEvent& clear = event.xselectionclear;
        if (clear.window != window_) return 0;
        // A clear that comes after the box owned the selection again (its
        // toolkit took it in between) is old news.
        if (XGetSelectionOwner(fl_display, clear.selection) != window_)
          slot_of(clear.selection) = Slot();
        return 1;
      }
      case PropertyNotify:
        if (event.xproperty.state != PropertyDelete) return 0;
        return send_next(event.xproperty.window, event.xproperty.atom) ? 1 : 0;
      case DestroyNotify:
        std::erase_if(transfers_, [&](const Transfer& t) {
          return t.requestor == event.xdestroywindow.window;
        });
        return 0;
      default:
        return 0;
    }
  }

  void answer(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = request.display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    // Clients older than the ICCCM name no property; the target stands in.
    const Atom property = request.property != None ? request.property : request.target;
    const bool text_target = request.target == utf8_ || request.target == XA_STRING ||
                             request.target == text_atom_;
    const Slot& slot = slot_of(request.selection);
    ToForeignWindow([&] {
      if (slot.text && request.target == targets_) {
        const Atom targets[] = {targets_, utf8_, XA_STRING, text_atom_};
        XChangeProperty(fl_display, request.requestor, property, XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(targets),
                        4);
        reply.xselection.property = property;
      } else if (slot.text && text_target) {
        const Atom type = request.target == text_atom_ ? utf8_ : request.target;
        start(request.requestor, property, type, slot.text());
        reply.xselection.property = property;
      }
      XSendEvent(fl_display, request.requestor, False, NoEventMask, &reply);
    });
  }

  // Sends small text at once and announces large text as incremental.
  void start(Window requestor, Atom property, Atom type, SharedText text) {
    if (text.size() <= piece_) {
      // Small text goes in one request, joined if it spans pieces.
      std::string joined;
      std::string_view bytes = text.empty() ? std::string_view() : text.run(0, piece_);
      if (bytes.size() < text.size()) bytes = joined = text.str();
      XChangeProperty(fl_display, requestor, property, type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<int>(bytes.size()));
      return;
    }
    std::erase_if(transfers_, [&](const Transfer& t) {
      return t.requestor == requestor && t.property == property;
    });
    XWindowAttributes attributes{};
    XGetWindowAttributes(fl_display, requestor, &attributes);
    XSelectInput(fl_display, requestor,
                 attributes.your_event_mask | PropertyChangeMask | StructureNotifyMask);
    const long size = static_cast<long>(text.size());
    XChangeProperty(fl_display, requestor, property, incr_, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    transfers_.push_back({requestor, property, type, attributes.your_event_mask,
                          std::move(text), 0, Clock::now()});
    if (!Fl::has_timeout(expire, this)) Fl::add_timeout(kSelectionTimeout, expire, this);
  }

  bool send_next(Window requestor, Atom property) {
    const auto t = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
      return t.requestor == requestor && t.property == property;
    });
    if (t == transfers_.end()) return false;
    // Each piece is a run of one block of memory; the empty one ends the
    // transfer.
    const std::string_view piece =
        t->sent < t->text.size() ? t->text.run(t->sent, piece_) : std::string_view();
    const std::size_t size = piece.size();
    ToForeignWindow([&] {
      XChangeProperty(fl_display, requestor, property, t->type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(piece.data()),
                      static_cast<int>(size));
      if (size == 0) XSelectInput(fl_display, requestor, t->old_mask);
    });
    if (size == 0) {
      transfers_.erase(t);
    } else {
      t->sent += size;
      t->last_progress = Clock::now();
    }
    return true;
  }

  // Drops the transfers that made no progress for the timeout, and looks
  // again when the oldest of the others would run out.
  static void expire(void* owner) {
    auto& self = *static_cast<SelectionOwner*>(owner);
    const auto timeout = std::chrono::duration<double>(kSelectionTimeout);
    const Clock::time_point now = Clock::now();
    ToForeignWindow([&] {
      std::erase_if(self.transfers_, [&](const Transfer& t) {
        if (now - t.last_progress < timeout) return false;
        XSelectInput(fl_display, t.requestor, t.old_mask);
        return true;
      });
    });
    if (self.transfers_.empty()) return;
    Clock::time_point oldest = now;
    for (const Transfer& t : self.transfers_) oldest = std::min(oldest, t.last_progress);
    const std::chrono::duration<double> wait = oldest + timeout - now;
    Fl::add_timeout(wait.count(), expire, owner);
  }

  Window window_ = 0;
  Atom targets_, utf8_, text_atom_, incr_;
  std::size_t piece_ = kMaxPiece;
  Slot clipboard_, primary_;
  std::vector<Transfer> transfers_;
};

}  // namespace

void CopyToClipboard(SharedText text) {
  // Text that goes in one request is copied: a line copied from a listing
  // must not keep the listing's memory after the list has let it go.
  if (text.size() <= kMaxPiece) text = text.copy();
  SelectionOwner::instance().own(Atoms().clipboard, nullptr,
                                 [text = std::move(text)] { return text; });
}

void OwnPrimary(const void* source, std::function<SharedText()> selected) {
  SelectionOwner::instance().own(XA_PRIMARY, source, std::move(selected));
}

void ReleasePrimary(const void* source) {
  SelectionOwner::instance().release(XA_PRIMARY, source);
}

}  // namespace pitagoras::ui
