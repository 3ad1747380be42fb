/*
 * Offers text as the X CLIPBOARD selection from a window of its own, and serves other clients
 * through an FLTK system handler. CopyToClipboard gives the text to the one ClipboardOwner, which
 * holds it until the selection is lost. Requests arrive in handle() and go to answer(); text
 * longer than one piece becomes a Transfer, which send_next() carries on at each deletion of the
 * property and expire() drops when it stalls. A Transfer shares ownership of its text, so a new
 * copy does not disturb one under way.
 */
#include "clipboard.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "x_selection.h"

namespace pitagoras::ui {

namespace {

using Clock = std::chrono::steady_clock;

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Runs requests to windows of other clients, which may be gone by now; the
// errors that brings are dropped.
template <typename Requests>
void ToForeignWindow(Requests requests) {
  // The first sync delivers errors of earlier requests to the handler they belong to. The second
  // collects the errors of these requests while they are still ignored; later they would reach the
  // previous handler, and Xlib's default one ends the program.
  XSync(fl_display, False);
  const auto previous = XSetErrorHandler(IgnoreError);
  requests();
  XSync(fl_display, False);
  XSetErrorHandler(previous);
}

class ClipboardOwner {
 public:
  // Built at the first copy and kept until exit, since FLTK holds its address for the system
  // handler and the timeouts.
  static ClipboardOwner& instance() {
    static ClipboardOwner owner;
    return owner;
  }

  void own(std::shared_ptr<const ClipboardText> text) {
    text_ = std::move(text);
    XSetSelectionOwner(fl_display, clipboard_, window_, fl_event_time);
    // The server ignores a claim whose time is older than the last change of owner, and reports no
    // error, so the result is asked for. The text is kept only if the claim held.
    if (XGetSelectionOwner(fl_display, clipboard_) != window_) text_.reset();
    XFlush(fl_display);
  }

 private:
  // One incremental transfer: the next piece goes out each time the
  // requestor deletes the property that held the previous one.
  struct Transfer {
    Window requestor;
    Atom property;
    Atom type;
    // The events this program had selected on the requestor's window when the transfer began, put
    // back after the last piece or a timeout. The window may be one of the program's own.
    long old_mask;
    std::shared_ptr<const ClipboardText> text;
    // Bytes already sent, which is also the offset of the next piece.
    std::size_t sent;
    Clock::time_point last_progress;
  };

  ClipboardOwner() {
    fl_open_display();
    window_ = CreateSelectionWindow();
    const SelectionAtoms& atoms = Atoms();
    clipboard_ = atoms.clipboard;
    targets_ = atoms.targets;
    utf8_ = atoms.utf8_string;
    text_atom_ = atoms.text;
    incr_ = atoms.incr;
    long max_request = XExtendedMaxRequestSize(fl_display);
    // Zero means that the server has no extended requests, so the ordinary limit holds.
    if (max_request == 0) max_request = XMaxRequestSize(fl_display);
    // The limit counts units of 4 bytes, and 1024 bytes are left for the request itself: 65535
    // units give 261116 bytes, unless kMaxPiece is smaller.
    piece_ = std::min(kMaxPiece, static_cast<std::size_t>(max_request) * 4 - 1024);
    Fl::add_system_handler(on_event, this);
  }

  static int on_event(void* event, void* owner) {
    return static_cast<ClipboardOwner*>(owner)->handle(*static_cast<XEvent*>(event));
  }

  int handle(const XEvent& event) {
    switch (event.type) {
      case SelectionRequest:
        if (event.xselectionrequest.owner != window_) return 0;
        answer(event.xselectionrequest);
        return 1;
      case SelectionClear:
        if (event.xselectionclear.window != window_) return 0;
        text_.reset();
        return 1;
      case PropertyNotify:
        // Writing a piece also brings a PropertyNotify, with the state PropertyNewValue; only a
        // deletion asks for more.
        if (event.xproperty.state != PropertyDelete) return 0;
        return send_next(event.xproperty.window, event.xproperty.atom) ? 1 : 0;
      case DestroyNotify:
        // The window is gone, so there is no event mask to put back. Returning 0 lets FLTK see the
        // event too.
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
    // None tells the requestor that it was refused. It stays so for an unknown target, or when
    // there is no text.
    reply.xselection.property = None;
    // Clients older than the ICCCM name no property; the target stands in.
    const Atom property = request.property != None ? request.property : request.target;
    const bool text_target = request.target == utf8_ || request.target == XA_STRING ||
                             request.target == text_atom_;
    ToForeignWindow([&] {
      if (text_ && request.target == targets_) {
        const Atom targets[] = {targets_, utf8_, XA_STRING, text_atom_};
        XChangeProperty(fl_display, request.requestor, property, XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(targets),
                        4);
        reply.xselection.property = property;
      } else if (text_ && text_target) {
        // TEXT leaves the choice of encoding to the owner, so the reply names the type really
        // sent, UTF8_STRING.
        const Atom type = request.target == text_atom_ ? utf8_ : request.target;
        start(request.requestor, property, type);
        reply.xselection.property = property;
      }
      // Sent after the property is written, as the requestor reads it on this event.
      XSendEvent(fl_display, request.requestor, False, NoEventMask, &reply);
    });
  }

  // Sends small text at once and announces large text as incremental.
  void start(Window requestor, Atom property, Atom type) {
    const std::string_view text = text_->view();
    if (text.size() <= piece_) {
      XChangeProperty(fl_display, requestor, property, type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
      return;
    }
    // A repeated request for the same property starts afresh. With two entries, send_next() would
    // find the old one first.
    std::erase_if(transfers_, [&](const Transfer& t) {
      return t.requestor == requestor && t.property == property;
    });
    XWindowAttributes attributes{};
    XGetWindowAttributes(fl_display, requestor, &attributes);
    // Selected before the property is written, or the requestor's first deletion could be missed.
    // StructureNotifyMask brings the DestroyNotify that handle() uses to forget the transfer.
    XSelectInput(fl_display, requestor,
                 attributes.your_event_mask | PropertyChangeMask | StructureNotifyMask);
    // Xlib takes items of format 32 as an array of long, even where long has 64 bits.
    const long size = static_cast<long>(text.size());
    XChangeProperty(fl_display, requestor, property, incr_, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    transfers_.push_back({requestor, property, type, attributes.your_event_mask,
                          text_, 0, Clock::now()});
    // One timer serves all the transfers; expire() sets it again while any are left.
    if (!Fl::has_timeout(expire, this)) Fl::add_timeout(kSelectionTimeout, expire, this);
  }

  bool send_next(Window requestor, Atom property) {
    const auto t = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
      return t.requestor == requestor && t.property == property;
    });
    if (t == transfers_.end()) return false;
    const std::string_view text = t->text->view();
    // With pieces of 1000 bytes, a text of 2500 goes out as 1000, 1000, 500 and 0. The deletion of
    // the INCR announcement asks for the first of them.
    const std::size_t size = std::min(piece_, text.size() - t->sent);
    ToForeignWindow([&] {
      XChangeProperty(fl_display, requestor, property, t->type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text.data() + t->sent),
                      static_cast<int>(size));
      // The empty piece ends the transfer.
      if (size == 0) XSelectInput(fl_display, requestor, t->old_mask);
    });
    if (size == 0) {
      // Comes after the last use of `text`, as the transfer may be the last holder of it.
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
    auto& self = *static_cast<ClipboardOwner*>(owner);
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
    // Above zero, as the transfers left are all younger than the timeout: with a timeout of 5 s
    // and the oldest progress 2 s ago, the next look is in 3 s.
    const std::chrono::duration<double> wait = oldest + timeout - now;
    Fl::add_timeout(wait.count(), expire, owner);
  }

  Window window_ = 0;
  Atom clipboard_, targets_, utf8_, text_atom_, incr_;
  std::size_t piece_ = kMaxPiece;
  // Null while the selection is not ours.
  std::shared_ptr<const ClipboardText> text_;
  std::vector<Transfer> transfers_;
};

}  // namespace

void CopyToClipboard(std::shared_ptr<const ClipboardText> text) {
  ClipboardOwner::instance().own(std::move(text));
}

}  // namespace pitagoras::ui
