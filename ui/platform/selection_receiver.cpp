#include "selection_receiver.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <memory>
#include <new>
#include <string_view>

#include "x_display.h"
#include "x_selection.h"

namespace pitagoras::ui {

namespace {

// The text as it arrives. The mapping grows by mremap, which moves pages
// instead of copying them, and only the pages written are ever touched: the
// memory held is the text itself.
class ReceivedText {
 public:
  ReceivedText() = default;
  ReceivedText(const ReceivedText&) = delete;
  ReceivedText& operator=(const ReceivedText&) = delete;
  ~ReceivedText() {
    if (data_) munmap(data_, mapped_);
  }

  std::string_view view() const { return {data_, size_}; }

  // Room for `bytes` more at the end, counted as text. Throws
  // std::bad_alloc when the system refuses.
  char* extend(std::size_t bytes) {
    if (bytes > mapped_ - size_) {
      const std::size_t want = std::max({size_ + bytes, 2 * mapped_, kMaxPiece});
      void* at = data_ ? mremap(data_, mapped_, want, MREMAP_MAYMOVE)
                       : mmap(nullptr, want, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (at == MAP_FAILED) throw std::bad_alloc();
      data_ = static_cast<char*>(at);
      mapped_ = want;
    }
    char* end = data_ + size_;
    size_ += bytes;
    return end;
  }

 private:
  char* data_ = nullptr;
  std::size_t mapped_ = 0;
  std::size_t size_ = 0;
};

// Bytes of Latin-1 beyond ASCII, two bytes each in UTF-8.
bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

struct XFreeDeleter {
  void operator()(unsigned char* data) const { XFree(data); }
};
using XData = std::unique_ptr<unsigned char, XFreeDeleter>;

class SelectionReceiver {
 public:
  static SelectionReceiver& instance() {
    static SelectionReceiver receiver;
    return receiver;
  }

  void paste(Atom selection, Fl_Widget& receiver) {
    finish(false);
    transfer_ = std::make_unique<Transfer>(selection, fl_event_time, &receiver);
    XSelectInput(fl_display, transfer_->window, PropertyChangeMask);
    ask();
  }

 private:
  // One paste: its window of its own keeps the owner of a paste given up
  // from writing into the next one.
  struct Transfer {
    Transfer(Atom s, Time t, Fl_Widget* w)
        : window(CreateSelectionWindow()), selection(s), time(t), receiver(w) {}
    Window window;
    Atom selection;
    Time time;
    Fl_Widget_Tracker receiver;
    std::size_t target = 0;  // in targets_
    bool incremental = false;
    ReceivedText text;
  };

  SelectionReceiver()
      : property_(Atoms().paste_property),
        targets_{Atoms().utf8_string, XA_STRING, Atoms().text} {
    Fl::add_system_handler(on_event, this);
  }

  static int on_event(void* event, void* receiver) {
    auto& self = *static_cast<SelectionReceiver*>(receiver);
    try {
      return self.handle(*static_cast<XEvent*>(event));
    } catch (...) {
      self.finish(false);
      throw;
    }
  }

  int handle(const XEvent& event) {
    switch (event.type) {
      case SelectionNotify:
        // The rest are ours: the replies to the current paste, and late
        // ones to pastes given up.
        if (fl_find(event.xselection.requestor)) return 0;
        if (transfer_ && event.xselection.requestor == transfer_->window)
          take_reply(event.xselection);
        return 1;
      case PropertyNotify:
        // Deletions are left to the clipboard owner, which waits for them
        // when the program pastes from itself.
        if (!transfer_ || event.xproperty.window != transfer_->window ||
            event.xproperty.state != PropertyNewValue)
          return 0;
        if (transfer_->incremental && event.xproperty.atom == property_) take_piece();
        return 1;
      default:
        return 0;
    }
  }

  // Asks for the text as the current target; the owner answers with a
  // SelectionNotify.
  void ask() {
    Transfer& t = *transfer_;
    XConvertSelection(fl_display, t.selection, targets_[t.target], property_, t.window,
                      t.time);
    XFlush(fl_display);
    made_progress();
  }

  // What a property held.
  enum class Taken { kNothing, kText, kIncr, kOther, kBroken };

  void take_reply(const XSelectionEvent& reply) {
    // Some owners name another target in the reply than was asked for;
    // it is the answer all the same, as only one request is out at a time.
    Transfer& t = *transfer_;
    if (t.incremental || reply.selection != t.selection) return;
    const Taken taken =
        reply.property == None ? Taken::kNothing : take_property(reply.property);
    switch (taken) {
      case Taken::kText:
        return finish(true);
      case Taken::kIncr:
        // Deleting the announcement was the owner's sign to start.
        t.incremental = true;
        return made_progress();
      case Taken::kBroken:
        return finish(false);
      case Taken::kNothing:
      case Taken::kOther:
        // Refused, or answered with no text: the next target, if any.
        if (++t.target == targets_.size()) return finish(false);
        return ask();
    }
  }

  // A new piece of an incremental transfer; the empty piece ends it.
  void take_piece() {
    const std::size_t before = transfer_->text.view().size();
    switch (take_property(property_)) {
      case Taken::kNothing:
        return;  // the notice of a piece already taken
      case Taken::kText:
        if (transfer_->text.view().size() == before) return finish(true);
        return made_progress();
      default:
        return finish(false);
    }
  }

  // Reads the property off our window and deletes it. Text (format 8,
  // UTF8_STRING or Latin-1 STRING) is added to the transfer in UTF-8, read
  // a piece at a time so that the text is all that is held; other contents
  // are dropped unread. Text that changes while it is read, or grows beyond
  // what an event can carry, is broken.
  Taken take_property(Atom property) {
    Transfer& t = *transfer_;
    long offset = 0;  // in 32-bit units, as the protocol counts
    for (;;) {
      Atom type = None;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      const int status = XGetWindowProperty(
          fl_display, t.window, property, offset, static_cast<long>(kMaxPiece / 4), True,
          AnyPropertyType, &type, &format, &items, &after, &data);
      const XData owned(data);
      if (status != Success || type == None)
        return offset == 0 ? Taken::kNothing : Taken::kBroken;
      if (format != 8 || !text_type(type)) {
        if (after != 0) XDeleteProperty(fl_display, t.window, property);
        if (offset != 0) return Taken::kBroken;
        return type == Atoms().incr && format == 32 ? Taken::kIncr : Taken::kOther;
      }
      if (!append(std::string_view(reinterpret_cast<const char*>(data), items), type)) {
        XDeleteProperty(fl_display, t.window, property);
        return Taken::kBroken;
      }
      if (after == 0) return Taken::kText;
      // A read that stops short of what it asked for, with more to come,
      // means the property changed under us.
      if (items != kMaxPiece) {
        XDeleteProperty(fl_display, t.window, property);
        return Taken::kBroken;
      }
      offset += static_cast<long>(items / 4);
    }
  }

  bool text_type(Atom type) const {
    return type == Atoms().utf8_string || type == XA_STRING;
  }

  // Adds bytes of the given type in UTF-8; false, adding nothing, if the
  // text would grow beyond what an event can carry.
  bool append(std::string_view bytes, Atom type) {
    const bool latin1 = type == XA_STRING;
    std::size_t added = bytes.size();
    if (latin1)
      added +=
          static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), IsHigh));
    ReceivedText& text = transfer_->text;
    if (added > std::size_t{INT_MAX} - text.view().size()) return false;
    char* out = text.extend(added);
    if (!latin1) {
      std::copy(bytes.begin(), bytes.end(), out);
      return true;
    }
    for (const char c : bytes) {
      const auto code = static_cast<unsigned char>(c);
      if (!IsHigh(c)) {
        *out++ = c;
      } else {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
      }
    }
    return true;
  }

  void made_progress() {
    Fl::remove_timeout(expire, this);
    Fl::add_timeout(kSelectionTimeout, expire, this);
  }

  static void expire(void* receiver) {
    static_cast<SelectionReceiver*>(receiver)->finish(false);
  }

  // Ends the current paste, if any, sending its text when `deliver`.
  void finish(bool deliver) {
    if (!transfer_) return;
    Fl::remove_timeout(expire, this);
    const std::unique_ptr<Transfer> done = std::move(transfer_);
    XDestroyWindow(fl_display, done->window);
    XFlush(fl_display);
    const std::string_view text = done->text.view();
    Fl_Widget* receiver = done->receiver.widget();
    if (!deliver || text.empty() || !receiver) return;
    Fl::e_text = const_cast<char*>(text.data());
    Fl::e_length = static_cast<int>(text.size());
    const int event = Fl::e_number;
    receiver->handle(Fl::e_number = FL_PASTE);
    Fl::e_number = event;
  }

  Atom property_;
  std::array<Atom, 3> targets_;
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace

void PasteSelection(Atom selection, Fl_Widget& receiver) {
  SelectionReceiver::instance().paste(selection, receiver);
}

}  // namespace pitagoras::ui
