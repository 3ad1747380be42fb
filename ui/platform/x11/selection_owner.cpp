#include "selection_owner.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/platform/text/latin1_text.h"
#include "x_display.h"
#include "x_selection.h"

namespace pitagoras::ui {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// The most pairs a MULTIPLE request may ask for; more are refused whole.
constexpr unsigned long kMaxMultiple = 1024;

// Whether an X time is not before `since`: X times are 32 bits, and wrap.
bool NotBefore(Time time, Time since) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(time - since)) >= 0;
}

// How far a transfer has come since it started.
struct Progress {
  Clock::time_point started = Clock::now(), last = started;
  std::size_t sent = 0;

  void made(std::size_t bytes) {
    last = Clock::now();
    sent += bytes;
  }

  // When it has gone on too long: no progress for the timeout, or, after
  // the first timeout, slower on average than kMinTransferRate.
  Clock::time_point deadline() const {
    const auto in_time = [](double seconds) {
      return std::chrono::duration_cast<Clock::duration>(Seconds(seconds));
    };
    return std::min(last, started + in_time(static_cast<double>(sent) / kMinTransferRate)) +
           in_time(kSelectionTimeout);
  }
};

// Progress of the clipboard's hand-over to a manager: any request it
// makes, and any piece it takes.
struct HandOver {
  Progress progress;
  bool answered = false;
};

class SelectionOwner {
 public:
  static SelectionOwner& instance() {
    static SelectionOwner owner;
    return owner;
  }

  void own(Atom selection, const void* source, std::function<SharedText()> text) {
    Slot& slot = *slot_of(selection);
    // A source that owns the selection already claims it again (its toolkit
    // may have taken it in between) without waiting for the server: a
    // selection dragged with the mouse claims it at every move.
    const bool again = slot.text && slot.source == source;
    const Time now = fl_event_time != CurrentTime ? fl_event_time : ServerTime(window_);
    slot.source = source;
    slot.text = std::move(text);
    if (!again) slot.since = now;
    XSetSelectionOwner(fl_display, selection, window_, now);
    if (!again && XGetSelectionOwner(fl_display, selection) != window_) slot = Slot();
    XFlush(fl_display);
  }

  void hand_clipboard_to_manager() {
    const XAtoms& atoms = Atoms();
    if (!clipboard_.text || XGetSelectionOwner(fl_display, atoms.clipboard) != window_ ||
        XGetSelectionOwner(fl_display, atoms.clipboard_manager) == None)
      return;
    // The targets to keep, as the manager finds them on our window.
    const Atom targets[] = {atoms.utf8_string, XA_STRING};
    XChangeProperty(fl_display, window_, atoms.scratch_property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(targets),
                    static_cast<int>(std::size(targets)));
    XConvertSelection(fl_display, atoms.clipboard_manager, atoms.save_targets,
                      atoms.scratch_property, window_, ServerTime(window_));
    XFlush(fl_display);
    hand_over_.emplace();
    while (!hand_over_->answered && Clock::now() < hand_over_->progress.deadline())
      Fl::wait(Seconds(hand_over_->progress.deadline() - Clock::now()).count());
    hand_over_.reset();
  }

  void release(Atom selection, const void* source) {
    Slot& slot = *slot_of(selection);
    if (!slot.text || slot.source != source) return;
    slot = Slot();
    if (XGetSelectionOwner(fl_display, selection) == window_)
      XSetSelectionOwner(fl_display, selection, None, fl_event_time);
    XFlush(fl_display);
  }

 private:
  // What the program offers in one selection, for whom, and since when.
  struct Slot {
    const void* source = nullptr;
    std::function<SharedText()> text;  // empty while not owned
    Time since = CurrentTime;
  };

  // One incremental transfer: the next piece goes out each time the
  // requestor deletes the property that held the previous one.
  struct Transfer {
    Window requestor;
    Atom property;
    Atom type;
    long old_mask;  // the requestor window's mask before our first transfer to it
    SharedText text;
    Progress progress;
  };

  SelectionOwner() : window_(CreateSelectionWindow()) {
    long max_request = XExtendedMaxRequestSize(fl_display);
    if (max_request == 0) max_request = XMaxRequestSize(fl_display);
    piece_ = std::min(kMaxPiece, static_cast<std::size_t>(max_request) * 4 - 1024);
    Fl::add_system_handler(on_event, this);
  }

  static int on_event(void* event, void* owner) {
    return static_cast<SelectionOwner*>(owner)->handle(*static_cast<XEvent*>(event));
  }

  // The selections the program can own; none for any other.
  Slot* slot_of(Atom selection) {
    if (selection == XA_PRIMARY) return &primary_;
    if (selection == Atoms().clipboard) return &clipboard_;
    return nullptr;
  }

  int handle(const XEvent& event) {
    switch (event.type) {
      case SelectionRequest:
        if (event.xselectionrequest.owner != window_) return 0;
        made_progress(0);
        answer(event.xselectionrequest);
        return 1;
      case SelectionNotify:
        if (event.xselection.requestor != window_) return 0;
        if (hand_over_ && event.xselection.selection == Atoms().clipboard_manager)
          hand_over_->answered = true;
        return 1;
      case SelectionClear:
        if (event.xselectionclear.window != window_) return 0;
        cleared(event.xselectionclear.selection);
        return 1;
      // Events that another client made up (send_event) say nothing of a
      // transfer: only the server's own move it on or end it.
      case PropertyNotify:
        if (event.xproperty.state != PropertyDelete || event.xproperty.send_event) return 0;
        return send_next(event.xproperty.window, event.xproperty.atom) ? 1 : 0;
      case DestroyNotify:
        if (event.xdestroywindow.send_event) return 0;
        std::erase_if(transfers_, [&](const Transfer& t) {
          return t.requestor == event.xdestroywindow.window;
        });
        return 0;
      default:
        return 0;
    }
  }

  // A clear that comes after the box owned the selection again (its
  // toolkit took it in between) is old news.
  void cleared(Atom selection) {
    Slot* slot = slot_of(selection);
    if (slot && XGetSelectionOwner(fl_display, selection) != window_) *slot = Slot();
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
    const Slot* slot = slot_of(request.selection);
    const ExpectedXErrors errors;
    // Only what we own, and only to a request made after we took it.
    if (slot && slot->text &&
        (request.time == CurrentTime || NotBefore(request.time, slot->since))) {
      const bool served = request.target == Atoms().multiple
                              ? convert_multiple(request.requestor, property, *slot)
                              : convert(request.requestor, request.target, property, *slot);
      if (served) reply.xselection.property = property;
    }
    XSendEvent(fl_display, request.requestor, False, NoEventMask, &reply);
  }

  // Writes the selection as `target` into the requestor's property; false
  // when it cannot be had so.
  bool convert(Window requestor, Atom target, Atom property, const Slot& slot) {
    const XAtoms& atoms = Atoms();
    if (target == atoms.targets) {
      const Atom targets[] = {atoms.targets,     atoms.timestamp, atoms.multiple,
                              atoms.utf8_string, XA_STRING,       atoms.text};
      XChangeProperty(fl_display, requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(targets),
                      static_cast<int>(std::size(targets)));
      return true;
    }
    if (target == atoms.timestamp) {
      const long since = static_cast<long>(slot.since);
      XChangeProperty(fl_display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&since), 1);
      return true;
    }
    if (target == atoms.utf8_string || target == atoms.text) {
      start(requestor, property, atoms.utf8_string, slot.text());
      return true;
    }
    if (target == XA_STRING) {
      std::optional<SharedText> latin1 = ToLatin1(slot.text());
      if (latin1) start(requestor, property, XA_STRING, std::move(*latin1));
      return latin1.has_value();
    }
    return false;
  }

  // Each (target, property) pair that the requestor listed in `property`
  // is converted in turn; a pair that fails gets None for its property.
  bool convert_multiple(Window requestor, Atom property, const Slot& slot) {
    const XProperty pairs = ReadProperty(requestor, property, 0, 2 * kMaxMultiple + 1);
    if (!pairs.read || pairs.format != 32 || pairs.after != 0 || pairs.items % 2 != 0 ||
        pairs.items > 2 * kMaxMultiple)
      return false;
    std::vector<Atom> answered(pairs.as<Atom>(), pairs.as<Atom>() + pairs.items);
    for (std::size_t i = 0; i < answered.size(); i += 2) {
      const Atom target = answered[i], into = answered[i + 1];
      if (into == None || target == Atoms().multiple || !convert(requestor, target, into, slot))
        answered[i + 1] = None;
    }
    XChangeProperty(fl_display, requestor, property, pairs.type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(answered.data()),
                    static_cast<int>(answered.size()));
    return true;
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
    if (const auto same = find(requestor, property); same != transfers_.end()) end(same);
    // Transfers to one window share what its mask was before the first.
    const auto other = std::find_if(transfers_.begin(), transfers_.end(),
                                    [&](const Transfer& t) { return t.requestor == requestor; });
    long old_mask = 0;
    if (other != transfers_.end()) {
      old_mask = other->old_mask;
    } else {
      XWindowAttributes attributes{};
      XGetWindowAttributes(fl_display, requestor, &attributes);
      old_mask = attributes.your_event_mask;
      XSelectInput(fl_display, requestor, old_mask | PropertyChangeMask | StructureNotifyMask);
    }
    const long size = static_cast<long>(text.size());
    XChangeProperty(fl_display, requestor, property, Atoms().incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    transfers_.push_back({requestor, property, type, old_mask, std::move(text), Progress()});
    if (!Fl::has_timeout(expire, this)) Fl::add_timeout(kSelectionTimeout, expire, this);
  }

  std::vector<Transfer>::iterator find(Window requestor, Atom property) {
    return std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
      return t.requestor == requestor && t.property == property;
    });
  }

  bool send_next(Window requestor, Atom property) {
    const auto t = find(requestor, property);
    if (t == transfers_.end()) return false;
    // Each piece is a run of one block of memory; the empty one ends the
    // transfer.
    const std::string_view piece = t->progress.sent < t->text.size()
                                       ? t->text.run(t->progress.sent, piece_)
                                       : std::string_view();
    {
      const ExpectedXErrors errors;
      XChangeProperty(fl_display, requestor, property, t->type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(piece.data()),
                      static_cast<int>(piece.size()));
      if (piece.empty()) end(t);
    }
    if (!piece.empty()) t->progress.made(piece.size());
    made_progress(piece.size());
    return true;
  }

  void made_progress(std::size_t sent) {
    if (hand_over_) hand_over_->progress.made(sent);
  }

  // Drops a transfer; the last one to a window gives it its mask back.
  std::vector<Transfer>::iterator end(std::vector<Transfer>::iterator t) {
    const Window requestor = t->requestor;
    const long old_mask = t->old_mask;
    const auto next = transfers_.erase(t);
    if (std::none_of(transfers_.begin(), transfers_.end(),
                     [&](const Transfer& other) { return other.requestor == requestor; }))
      XSelectInput(fl_display, requestor, old_mask);
    return next;
  }

  // Drops the transfers past their deadline, and looks again when the
  // first of the others would be.
  static void expire(void* owner) {
    auto& self = *static_cast<SelectionOwner*>(owner);
    const Clock::time_point now = Clock::now();
    {
      const ExpectedXErrors errors;
      for (auto t = self.transfers_.begin(); t != self.transfers_.end();)
        t = t->progress.deadline() > now ? t + 1 : self.end(t);
    }
    if (self.transfers_.empty()) return;
    Clock::time_point first = self.transfers_.front().progress.deadline();
    for (const Transfer& t : self.transfers_) first = std::min(first, t.progress.deadline());
    Fl::add_timeout(Seconds(first - now).count() + 0.001, expire, owner);
  }

  Window window_;
  std::size_t piece_ = kMaxPiece;
  Slot clipboard_, primary_;
  std::vector<Transfer> transfers_;
  std::optional<HandOver> hand_over_;  // while the program ends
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

void ReleasePrimary(const void* source) { SelectionOwner::instance().release(XA_PRIMARY, source); }

void HandClipboardToManager() { SelectionOwner::instance().hand_clipboard_to_manager(); }

}  // namespace pitagoras::ui
