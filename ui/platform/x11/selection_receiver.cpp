#include "selection_receiver.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <memory>
#include <new>
#include <string_view>

#include "store/mapped_memory.h"
#include "ui/platform/text/paste_text.h"
#include "x_display.h"
#include "x_selection.h"

namespace pitagoras::ui {

namespace {

// The text as it arrives, in memory mapped for the most a paste can use:
// only the pages written are ever touched.
class ReceivedText {
 public:
  explicit ReceivedText(std::size_t most) : memory_(most), most_(most) {}

  std::string_view view() const { return {memory_.data(), size_}; }
  std::size_t room() const { return most_ - size_; }

  // Room for `bytes` (at most room()) more at the end, counted as text.
  char* extend(std::size_t bytes) {
    char* end = memory_.data() + size_;
    size_ += bytes;
    return end;
  }

  void cut(std::size_t size) { size_ = std::min(size_, size); }

 private:
  MappedMemory memory_;
  std::size_t most_;
  std::size_t size_ = 0;
};

// Adds Latin-1 bytes in UTF-8 (those beyond ASCII take two), as many as
// there is room for; false when some had none.
bool AppendLatin1(std::string_view bytes, ReceivedText& text) {
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      if (text.room() < 1) return false;
      *text.extend(1) = c;
    } else {
      if (text.room() < 2) return false;
      char* out = text.extend(2);
      out[0] = static_cast<char>(0xC0 | (code >> 6));
      out[1] = static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return true;
}

class SelectionReceiver {
 public:
  static SelectionReceiver& instance() {
    static SelectionReceiver receiver;
    return receiver;
  }

  void paste(Atom selection, Fl_Widget& receiver, std::size_t most) {
    finish(false);
    transfer_ = std::make_unique<Transfer>(selection, fl_event_time, &receiver, most);
    XSelectInput(fl_display, transfer_->window, PropertyChangeMask);
    ask();
  }

 private:
  // One paste: its window of its own keeps the owner of a paste given up
  // from writing into the next one.
  struct Transfer {
    Transfer(Atom s, Time t, Fl_Widget* w, std::size_t most)
        : window(CreateSelectionWindow()), selection(s), time(t), receiver(w), text(most) {}
    Window window;
    Atom selection;
    Time time;
    Fl_Widget_Tracker receiver;
    std::size_t target = 0;  // in text_targets_
    bool incremental = false;
    ReceivedText text;
  };

  SelectionReceiver() : text_targets_{Atoms().utf8_string, XA_STRING, Atoms().text} {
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
        if (!transfer_ || event.xselection.requestor != transfer_->window) return 0;
        take_reply(event.xselection);
        return 1;
      case PropertyNotify:
        // Deletions are left to the clipboard owner, which waits for them
        // when the program pastes from itself.
        if (!transfer_ || event.xproperty.window != transfer_->window ||
            event.xproperty.state != PropertyNewValue)
          return 0;
        if (transfer_->incremental && event.xproperty.atom == Atoms().scratch_property)
          take_piece();
        return 1;
      default:
        return 0;
    }
  }

  // Asks for the text as the current target; the owner answers with a
  // SelectionNotify.
  void ask() {
    Transfer& t = *transfer_;
    XConvertSelection(fl_display, t.selection, text_targets_[t.target], Atoms().scratch_property,
                      t.window, t.time);
    XFlush(fl_display);
    made_progress();
  }

  // What a property held.
  enum class Taken { kNothing, kText, kEnough, kIncr, kOther, kBroken };

  void take_reply(const XSelectionEvent& reply) {
    // Some owners name another target in the reply than was asked for;
    // it is the answer all the same, as only one request is out at a time.
    Transfer& t = *transfer_;
    if (t.incremental || reply.selection != t.selection) return;
    const Taken taken = reply.property == None ? Taken::kNothing : take_property(reply.property);
    switch (taken) {
      case Taken::kText:
      case Taken::kEnough:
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
        if (++t.target == text_targets_.size()) return finish(false);
        return ask();
    }
  }

  // A new piece of an incremental transfer; the empty piece ends it, and
  // so does a piece that brings all the box can use: the owner's next
  // pieces go to a window that is gone.
  void take_piece() {
    const std::size_t before = transfer_->text.view().size();
    switch (take_property(Atoms().scratch_property)) {
      case Taken::kNothing:
        return;  // the notice of a piece already taken
      case Taken::kText:
        if (transfer_->text.view().size() == before) return finish(true);
        return made_progress();
      case Taken::kEnough:
        return finish(true);
      default:
        return finish(false);
    }
  }

  // Reads the property off our window and deletes it. Text (format 8,
  // UTF8_STRING or Latin-1 STRING) is added to the transfer in UTF-8, read
  // a piece at a time so that the text is all that is held; other contents
  // are dropped unread. Text that changes while it is read is broken.
  Taken take_property(Atom property) {
    Transfer& t = *transfer_;
    long offset = 0;  // in 32-bit units, as the protocol counts
    for (;;) {
      const XProperty read =
          ReadProperty(t.window, property, offset, static_cast<long>(kMaxPiece / 4), true);
      if (!read.read) return offset == 0 ? Taken::kNothing : Taken::kBroken;
      // What is left unread is deleted here: the read deletes only when it
      // reaches the end.
      const auto drop_rest = [&] {
        if (read.after != 0) XDeleteProperty(fl_display, t.window, property);
      };
      if (read.format != 8 || !text_type(read.type)) {
        drop_rest();
        if (offset != 0) return Taken::kBroken;
        return read.type == Atoms().incr && read.format == 32 ? Taken::kIncr : Taken::kOther;
      }
      if (append({read.as<char>(), read.items}, read.type)) {
        drop_rest();
        return Taken::kEnough;
      }
      if (read.after == 0) return Taken::kText;
      // A read that stops short of what it asked for, with more to come,
      // means the property changed under us.
      if (read.items != kMaxPiece) {
        drop_rest();
        return Taken::kBroken;
      }
      offset += static_cast<long>(read.items / 4);
    }
  }

  bool text_type(Atom type) const { return type == Atoms().utf8_string || type == XA_STRING; }

  // Adds bytes of the given type in UTF-8, as far as there is room; true
  // when the text has all a paste can use: it holds the end of the first
  // line, or it is full.
  bool append(std::string_view bytes, Atom type) {
    ReceivedText& text = transfer_->text;
    const std::size_t before = text.view().size();
    bool all_fit = true;
    if (type == XA_STRING) {
      all_fit = AppendLatin1(bytes, text);
    } else {
      all_fit = bytes.size() <= text.room();
      bytes = bytes.substr(0, text.room());
      std::copy(bytes.begin(), bytes.end(), text.extend(bytes.size()));
    }
    const std::size_t line_end = before + FirstLineEnd(text.view().substr(before));
    const bool line_ends = line_end < text.view().size();
    text.cut(line_end);
    return line_ends || !all_fit || text.room() == 0;
  }

  void made_progress() {
    Fl::remove_timeout(expire, this);
    Fl::add_timeout(kSelectionTimeout, expire, this);
  }

  static void expire(void* receiver) { static_cast<SelectionReceiver*>(receiver)->finish(false); }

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

  std::array<Atom, 3> text_targets_;
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace

void PasteSelection(Atom selection, Fl_Widget& receiver, std::size_t most) {
  SelectionReceiver::instance().paste(selection, receiver, std::min(most, std::size_t{INT_MAX}));
}

}  // namespace pitagoras::ui
