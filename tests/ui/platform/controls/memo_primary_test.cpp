// The memo's selection as the PRIMARY selection: owned while there is one,
// read when another client asks, given up when it goes.
#include <gtest/gtest.h>

#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>
#include <utility>
#include <vector>

#include "search/pitagoras.h"
#include "tests/support/list_text.h"
#include "tests/support/memo_window.h"

namespace pitagoras::ui {
namespace {

using Position = Memo::Position;

// Asks the X server, so it tells only whether there is an owner, whichever client that is. The
// request waits for a reply, so a change of owner sent before it on the same connection already
// counts.
bool SomeoneOwnsPrimary() { return XGetSelectionOwner(fl_display, XA_PRIMARY) != None; }

// Another client takes PRIMARY, as selecting text in another program does.
void OtherClientTakesPrimary() {
  Display* other = XOpenDisplay(nullptr);
  // Never mapped: it exists only because a selection has to be owned by a window.
  const Window window = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(other, XA_PRIMARY, window, CurrentTime);
  XCloseDisplay(other);  // and goes: PRIMARY has no owner
  // The server sends SelectionClear to the client that lost PRIMARY; handle events until 0.1 s
  // passes with none.
  while (Fl::wait(0.1) > 0) {
  }
}

TEST(MemoPrimary, ReadersGetTheSelectionOfTheMomentItWasAskedFor) {
  ResultList list;
  Fill(list, {"3\t4\t5", "6\t8\t10", "5\t12\t13"});
  MemoWindow window(list);
  window.press(FL_Home, FL_CTRL);
  // From {0, 0} the caret goes to {0, 1} and then down to {1, 1}, so the selection is the first
  // line, its line end and the "6".
  window.press(FL_Right, FL_SHIFT);
  window.press(FL_Down, FL_SHIFT);
  EXPECT_EQ(ReadPrimary(), "3\t4\t5\n6");
  window.press(FL_End, FL_SHIFT);
  EXPECT_EQ(ReadPrimary(), "3\t4\t5\n6\t8\t10");
  // Rows are 13 px high below a 3 px margin, so the drag runs from the second row to the third. It
  // ends 61 px into the text: the TAB stop at 48, two digits of 6 px and 1 px more, just after
  // "12".
  window.drag(4, 3 + 13 + 6, 4 + 48 + 13, 3 + 26 + 6);
  EXPECT_EQ(ReadPrimary(), "6\t8\t10\n5\t12");
  window.press('a', FL_CTRL);
  EXPECT_EQ(ReadPrimary(), ListText(list));
}

TEST(MemoPrimary, TextSelectedByItsOffsetsIsPrimaryAcrossPieces) {
  ResultList list;
  // "1000\n" "20\n" "3\n" "4\t5\t6\n": pieces start at 0, 5, 8 and 10.
  WritePieces(list, {{"1000"}, {"20"}, {"3"}, {"4\t5\t6"}});
  MemoWindow window(list);
  // Offsets count each line end as one character, and `to` is exclusive. The caret lands at `to`:
  // in the last case 16 is past the final line end, so it is {4, 0}, the empty last line.
  const struct {
    std::size_t from, to;
    Position caret;
    const char* text;
  } cases[] = {{0, 2, {0, 2}, "10"},
               {2, 8, {2, 0}, "00\n20\n"},
               {4, 6, {1, 1}, "\n2"},
               {14, 16, {4, 0}, "6\n"}};
  for (const auto& c : cases) {
    window.memo().select_range(c.from, c.to);
    EXPECT_EQ(window.memo().caret(), c.caret) << c.text;
    EXPECT_EQ(window.memo().selected_range(), std::pair(c.from, c.to)) << c.text;
    EXPECT_EQ(ReadPrimary(), c.text);
  }
}

TEST(MemoPrimary, TextSelectedByItsOffsetsIsScrolledIntoView) {
  ResultList list;
  std::vector<std::string> lines;
  for (int k = 0; k < 200; ++k) lines.push_back(std::to_string(k));
  WritePieces(list, {lines, lines});
  MemoWindow window(list);
  Memo& memo = window.memo();
  for (const std::size_t line : {0u, 390u, 5u}) {
    const std::size_t start = list.offset(list.line_start(line));
    memo.select_range(start, start + list.line(line).size());
    const std::uint64_t row = memo.row_of(memo.caret());
    EXPECT_GE(row, memo.top_row()) << line;
    EXPECT_LT(row, memo.top_row() + static_cast<std::uint64_t>(memo.rows_in_view())) << line;
    EXPECT_EQ(memo.selected_text(), list.line(line));
  }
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
  // Each way starts from a selection known to own PRIMARY; otherwise the check after it could pass
  // with nothing given up.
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
  // One character more than before, the TAB, so the text read shows which selection answered.
  window.memo().select({0, 0}, {0, 2});
  EXPECT_EQ(ReadPrimary(), "3\t");
}

TEST(MemoPrimary, AListChangedUnderTheViewGivesNoStaleText) {
  ResultList list;
  FindTriples(30, list);
  MemoWindow window(list);
  window.press('a', FL_CTRL);
  list.clear();  // as a failed search leaves it, before the view is taken anew
  // The positions selected belong to text that is gone, so the reader must get an empty answer.
  EXPECT_EQ(ReadPrimary(), "");
}

}  // namespace
}  // namespace pitagoras::ui
