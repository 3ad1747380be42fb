// The memo's selection as the PRIMARY selection: owned while there is one,
// read when another client asks, given up when it goes.
#include <gtest/gtest.h>

#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "search/pitagoras.h"
#include "tests/support/list_text.h"
#include "tests/support/memo_window.h"

namespace pitagoras::ui {
namespace {

using Position = Memo::Position;

bool SomeoneOwnsPrimary() { return XGetSelectionOwner(fl_display, XA_PRIMARY) != None; }

// Another client takes PRIMARY, as selecting text in another program does.
void OtherClientTakesPrimary() {
  Display* other = XOpenDisplay(nullptr);
  const Window window = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(other, XA_PRIMARY, window, CurrentTime);
  XCloseDisplay(other);  // and goes: PRIMARY has no owner
  while (Fl::wait(0.1) > 0) {
  }
}

TEST(MemoPrimary, ReadersGetTheSelectionOfTheMomentItWasAskedFor) {
  ResultList list;
  Fill(list, {"3\t4\t5", "6\t8\t10", "5\t12\t13"});
  MemoWindow window(list);
  window.press(FL_Home, FL_CTRL);
  window.press(FL_Right, FL_SHIFT);
  window.press(FL_Down, FL_SHIFT);
  EXPECT_EQ(ReadPrimary(), "3\t4\t5\n6");
  window.press(FL_End, FL_SHIFT);
  EXPECT_EQ(ReadPrimary(), "3\t4\t5\n6\t8\t10");
  window.drag(4, 3 + 13 + 6, 4 + 48 + 13, 3 + 26 + 6);
  EXPECT_EQ(ReadPrimary(), "6\t8\t10\n5\t12");
  window.press('a', FL_CTRL);
  EXPECT_EQ(ReadPrimary(), ListText(list));
}

TEST(MemoPrimary, AGoneSelectionGivesPrimaryUp) {
  ResultList list;
  FindTriples(30, list);
  MemoWindow window(list);
  Memo& memo = window.memo();
  const struct {
    const char* how;
    void (*clear)(MemoWindow&, ResultList&);
  } ways[] = {
      {"a caret move", [](MemoWindow& w, ResultList&) { w.press(FL_Right); }},
      {"a click", [](MemoWindow& w, ResultList&) { w.click(10, 10); }},
      {"a new list",
       [](MemoWindow& w, ResultList& l) {
         l.clear();
         FindTriples(5, l);
         w.memo().reset_view();
       }},
  };
  for (const auto& way : ways) {
    memo.select({0, 0}, {1, 2});
    ASSERT_TRUE(SomeoneOwnsPrimary()) << way.how;
    way.clear(window, list);
    EXPECT_FALSE(SomeoneOwnsPrimary()) << way.how;
  }
}

TEST(MemoPrimary, ALaterSelectionTakesPrimaryBackFromAnotherClient) {
  ResultList list;
  FindTriples(30, list);
  MemoWindow window(list);
  window.memo().select({0, 0}, {0, 1});
  OtherClientTakesPrimary();
  EXPECT_FALSE(SomeoneOwnsPrimary());
  window.memo().select({0, 0}, {0, 2});
  EXPECT_EQ(ReadPrimary(), "3\t");
}

TEST(MemoPrimary, AListChangedUnderTheViewGivesNoStaleText) {
  ResultList list;
  FindTriples(30, list);
  MemoWindow window(list);
  window.press('a', FL_CTRL);
  list.clear();  // as a failed search leaves it, before the view is taken anew
  EXPECT_EQ(ReadPrimary(), "");
}

}  // namespace
}  // namespace pitagoras::ui
