// Selecting text with the keys and the mouse, and copying it to the
// CLIPBOARD selection, read back by another X client.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "search/pitagoras.h"
#include "tests/support/list_text.h"
#include "tests/support/memo_window.h"

namespace pitagoras::ui {
namespace {

using Position = Memo::Position;

TEST(MemoCopy, SelectedRangesGiveTheirExactText) {
  ResultList list;
  Fill(list, {"3\t4\t5", "6\t8\t10", "5\t12\t13", "c=13\tl.rozwiazan=3", "czas=0ms"});
  MemoWindow window(list);
  Memo& memo = window.memo();
  const struct {
    Position anchor, caret;
    std::string_view text;
  } cases[] = {
      {{0, 0}, {0, 5}, "3\t4\t5"},
      {{0, 2}, {0, 3}, "4"},
      {{1, 4}, {0, 2}, "4\t5\n6\t8\t"},  // selected backwards
      {{0, 5}, {1, 0}, "\n"},
      {{2, 0}, {5, 0}, "5\t12\t13\nc=13\tl.rozwiazan=3\nczas=0ms\n"},
      {{3, 5}, {3, 5}, ""},  // nothing selected: the clipboard stays
  };
  std::string clipboard;
  for (const auto& c : cases) {
    memo.select(c.anchor, c.caret);
    EXPECT_EQ(memo.selected_text(), c.text);
    window.press('c', FL_CTRL);
    if (!c.text.empty()) clipboard = c.text;
    EXPECT_EQ(ReadClipboard(), clipboard);
  }
}

TEST(MemoCopy, CtrlACtrlCCopiesTheWholeListByteForByte) {
  ResultList list;
  FindTriples(1000, list);
  list.append("czas=3ms");
  MemoWindow window(list);
  window.press('a', FL_CTRL);
  EXPECT_EQ(window.memo().selected_text(), ListText(list));
  window.press('c', FL_CTRL);
  EXPECT_EQ(ReadClipboard(), ListText(list));
}

TEST(MemoCopy, ShiftArrowsAndMouseDragSelect) {
  ResultList list;
  Fill(list, {"3\t4\t5", "6\t8\t10", "5\t12\t13"});
  MemoWindow window(list);
  Memo& memo = window.memo();
  window.press(FL_Home, FL_CTRL);
  window.press(FL_Right, FL_SHIFT);
  window.press(FL_Down, FL_SHIFT);
  EXPECT_EQ(memo.selected_text(), "3\t4\t5\n6");
  window.press(FL_End, FL_SHIFT);
  EXPECT_EQ(memo.selected_text(), "3\t4\t5\n6\t8\t10");
  window.press(FL_Right);  // ends the selection at its end
  EXPECT_EQ(memo.caret(), (Position{1, 6}));
  EXPECT_EQ(memo.selected_text(), "");

  // From the left of "6" on the second row to the right of "12" on the third;
  // text starts 4 px right of the box and rows are 13 px high from y 3.
  window.drag(4, 3 + 13 + 6, 4 + 48 + 13, 3 + 26 + 6);
  EXPECT_EQ(memo.selected_text(), "6\t8\t10\n5\t12");
  window.click(4 + 96 + 13, 3 + 26 + 6, FL_SHIFT);
  EXPECT_EQ(memo.selected_text(), "6\t8\t10\n5\t12\t13");

  // A double click on "12" of the third row.
  window.click(4 + 48 + 4, 3 + 26 + 6, 0, 1);
  EXPECT_EQ(memo.selected_text(), "12");
}

TEST(MemoCopy, DraggingBelowTheTextScrollsAndExtendsTheSelection) {
  ResultList list;
  FindTriples(1000, list);
  MemoWindow window(list);
  Memo& memo = window.memo();
  window.press(FL_Home, FL_CTRL);
  Fl::e_state = FL_BUTTON1;
  Fl::e_clicks = 0;
  Fl::e_x = 4;
  Fl::e_y = 3 + 6;
  memo.handle(FL_PUSH);
  Fl::pushed(&memo);
  Fl::e_y = 300;  // below the window
  memo.handle(FL_DRAG);
  for (int waits = 0; waits < 300 && memo.top_row() < 5; ++waits) Fl::wait(0.1);
  Fl::e_state = 0;
  memo.handle(FL_RELEASE);
  Fl::pushed(nullptr);
  EXPECT_EQ(memo.anchor(), (Position{0, 0}));
  EXPECT_GE(memo.caret().line, 5u + 20u);  // on the last row in view
  EXPECT_EQ(memo.row_of(memo.caret()), memo.top_row() + 20);
}

TEST(MemoCopy, LargeSelectionArrivesWholeInPieces) {
  ResultList list;
  FindTriples(1000000, list);  // 40 MB, more than one X request can carry
  list.append("czas=100ms");
  MemoWindow window(list);
  window.press('a', FL_CTRL);
  window.press('c', FL_CTRL);
  const std::string expected = ListText(list);
  ASSERT_GT(expected.size(), std::size_t{16} << 20);
  const std::string copied = ReadClipboard();
  EXPECT_EQ(copied.size(), expected.size());
  EXPECT_TRUE(copied == expected);
}

// A client of its own that asks for the CLIPBOARD, takes the first piece of
// an incremental transfer and then takes no more.
class StallingRequestor {
 public:
  StallingRequestor() : display_(XOpenDisplay(nullptr)) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, window_, PropertyChangeMask);
    property_ = XInternAtom(display_, "PITAGORAS_TEST", False);
    XConvertSelection(display_, XInternAtom(display_, "CLIPBOARD", False),
                      XInternAtom(display_, "UTF8_STRING", False), property_, window_, CurrentTime);
    XFlush(display_);
    Fl::add_fd(ConnectionNumber(display_), FL_READ, on_events, this);
  }
  StallingRequestor(const StallingRequestor&) = delete;
  StallingRequestor& operator=(const StallingRequestor&) = delete;
  ~StallingRequestor() { go_away(); }

  // The size of the first piece, once it has come.
  std::size_t first_piece() {
    while (piece_ == 0 && !refused_) Fl::wait(1.0);
    return piece_;
  }

  void go_away() {
    if (!display_) return;
    Fl::remove_fd(ConnectionNumber(display_));
    XCloseDisplay(display_);
    display_ = nullptr;
  }

 private:
  static void on_events(int, void* requestor) {
    auto& self = *static_cast<StallingRequestor*>(requestor);
    while (XPending(self.display_)) {
      XEvent event;
      XNextEvent(self.display_, &event);
      if (event.type == SelectionNotify) {
        if (event.xselection.property == None) self.refused_ = true;
        // Deleting the INCR property asks for the first piece.
        XDeleteProperty(self.display_, self.window_, self.property_);
      } else if (event.type == PropertyNotify && event.xproperty.state == PropertyNewValue &&
                 event.xproperty.atom == self.property_ && self.started_++ > 0) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(self.display_, self.window_, self.property_, 0, 1 << 24, False,
                           AnyPropertyType, &type, &format, &items, &after, &data);
        self.piece_ = items;
        XFree(data);
      }
    }
    XFlush(self.display_);
  }

  Display* display_;
  Window window_;
  Atom property_;
  int started_ = 0;  // the INCR property comes first, then the pieces
  std::size_t piece_ = 0;
  bool refused_ = false;
};

TEST(MemoCopy, ARequestorThatStopsOrGoesAwayHoldsUpNoOther) {
  ResultList list;
  FindTriples(1000000, list);
  MemoWindow window(list);
  window.press('a', FL_CTRL);
  window.press('c', FL_CTRL);
  const std::string expected = ListText(list);
  StallingRequestor stalled;
  EXPECT_GT(stalled.first_piece(), 0u);
  EXPECT_LT(stalled.first_piece(), expected.size());
  {
    ClipboardReader first, second;  // two at once
    EXPECT_TRUE(first.text() == expected);
    EXPECT_TRUE(second.text() == expected);
  }
  stalled.go_away();
  EXPECT_TRUE(ReadClipboard() == expected);
}

TEST(MemoCopy, ClipboardKeepsItsTextWhenTheListChanges) {
  ResultList list;
  FindTriples(30, list);
  MemoWindow window(list);
  window.press('a', FL_CTRL);
  window.press('c', FL_CTRL);
  const std::string copied = ListText(list);
  list.clear();
  FindTriples(5, list);
  window.memo().reset_view();
  EXPECT_EQ(ReadClipboard(), copied);
}

}  // namespace
}  // namespace pitagoras::ui
