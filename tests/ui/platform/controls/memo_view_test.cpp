// What the memo shows and where its caret and selection go: its font and
// tab stops, the view taken when the window is shown, scrolling, resizing
// and the keys and mouse.
#include <gtest/gtest.h>

#include <FL/fl_draw.H>

#include <string>

#include "search/pitagoras.h"
#include "tests/support/memo_window.h"
#include "tests/support/word_steps.h"

namespace pitagoras::ui {
namespace {

using Position = Memo::Position;

TEST(MemoFont, DigitsHaveOneWidthAndLinesAreThirteenPixelsHigh) {
  SetUpTextFont();
  // fl_height() and fl_width() measure the current font, so it has to be set first. The pixel
  // positions and row counts in the memo's other tests rest on these two measures.
  fl_font(kTextFont, kTextSize);
  EXPECT_EQ(fl_height(), 13);
  for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
    EXPECT_EQ(fl_width(digit), 6.0) << digit;
}

TEST(MemoFont, TabStopsAreEightAverageCharactersScaledWithTheFont) {
  // At size 11 a tab is 8 x 6 = 48 px. The others scale that and round to the nearest pixel: 48 x
  // 17 / 11 = 74.2 gives 74, and 48 x 13 / 11 = 56.7 gives 57.
  const struct {
    int size, tab;
  } cases[] = {{11, 48}, {17, 74}, {22, 96}, {13, 57}};
  ResultList list;
  for (const auto& c : cases) {
    MemoWindow window(list, c.size);
    EXPECT_EQ(window.memo().tab_width(), c.tab) << "size " << c.size;
  }
}

TEST(MemoView, ShortListIsAllInViewWithTheCaretOnTheEmptyLastLine) {
  ResultList list;
  Fill(list, {"c=0\tl.rozwiazan=0", "czas=0ms"});
  MemoWindow window(list);
  Memo& memo = window.memo();
  EXPECT_EQ(memo.total_rows(), 3u);  // two lines and the empty one below
  EXPECT_EQ(memo.top_row(), 0u);
  EXPECT_EQ(memo.caret(), (Position{2, 0}));
  // Anchor and caret in one place mean that nothing is selected.
  EXPECT_EQ(memo.anchor(), memo.caret());
  EXPECT_EQ(memo.selected_text(), "");
}

TEST(MemoView, LongListShowsItsEmptyLastLineAtTheBottom) {
  ResultList list;
  FindTriples(1000, list);
  list.append("czas=1ms");
  MemoWindow window(list);
  Memo& memo = window.memo();
  // 284 px less the frame and margins hold 21 rows of 13 px.
  EXPECT_EQ(memo.rows_in_view(), 21);
  EXPECT_EQ(memo.total_rows(), list.size() + 1);  // no line wraps at this width
  EXPECT_EQ(memo.caret(), (Position{list.size(), 0}));
  EXPECT_EQ(memo.anchor(), memo.caret());
  EXPECT_EQ(memo.top_row() + 21, memo.total_rows());
  EXPECT_EQ(memo.scroll_bar().value(), static_cast<int>(memo.top_row()));
  // The bar's value is the top row, so its maximum is the last row that can be at the top,
  // total_rows() - 21, and not the last row of the text.
  EXPECT_EQ(memo.scroll_bar().maximum(), memo.scroll_bar().value());
}

TEST(MemoView, ShowingAgainForgetsTheSelectionAndScrollPosition) {
  ResultList list;
  FindTriples(300, list);
  MemoWindow window(list);
  Memo& memo = window.memo();
  // The caret starts on the empty last line, so this selects the whole text and also scrolls to
  // the top: both have to be undone below.
  window.press(FL_Home, FL_CTRL | FL_SHIFT);
  EXPECT_EQ(memo.top_row(), 0u);
  EXPECT_NE(memo.selected_text(), "");
  FindTriples(400, list);  // more lines at the end
  memo.reset_view();
  EXPECT_EQ(memo.caret(), (Position{list.size(), 0}));
  EXPECT_EQ(memo.anchor(), memo.caret());
  EXPECT_EQ(memo.top_row() + static_cast<std::uint64_t>(memo.rows_in_view()), memo.total_rows());
}

TEST(MemoView, ScrollBarReachesTheLastLineAndTheTop) {
  ResultList list;
  FindTriples(100000, list);
  MemoWindow window(list);
  Memo& memo = window.memo();
  // The memo gives out its bar as const. Setting an FLTK widget's value doesn't run its callback,
  // so the test does both, as a user's drag would.
  auto& bar = const_cast<Fl_Scrollbar&>(memo.scroll_bar());
  bar.value(0);
  bar.do_callback();
  EXPECT_EQ(memo.top_row(), 0u);
  bar.value(static_cast<int>(bar.maximum()));
  bar.do_callback();
  EXPECT_EQ(memo.top_row() + static_cast<std::uint64_t>(memo.rows_in_view()), memo.total_rows());
  EXPECT_EQ(memo.position_at(memo.total_rows() - 1, 0), (Position{list.size(), 0}));
}

TEST(MemoView, NarrowBoxWrapsEveryTripleAndKeepsTheTopLine) {
  ResultList list;
  FindTriples(2000, list);
  MemoWindow window(list);
  Memo& memo = window.memo();
  memo.scroll_to(100);
  const Position top = memo.position_at(memo.top_row(), 0);
  // Text 40 px wide: every number of up to 4 digits gets a row of its own.
  window.resize(40 + Fl::scrollbar_size() + 8, kMemoHeight);
  ASSERT_EQ(memo.text_width(), 40);
  // Starts at 1 for the empty last line. All lines but the summary are triples, of three rows
  // each.
  std::uint64_t rows = 1;
  for (std::size_t k = 0; k < list.size() - 1; ++k) rows += 3;
  // The summary: "c=2000" on a row, then 6 characters of its second half a row.
  const std::size_t second_half = list.line(list.size() - 1).size() - 7;
  // Rounds up, as a row begun is a whole row: 13 characters take (13 + 5) / 6 = 3 rows.
  rows += 1 + (second_half + 5) / 6;
  EXPECT_EQ(memo.total_rows(), rows);
  EXPECT_EQ(memo.position_at(memo.top_row(), 0), top);
  EXPECT_EQ(memo.row_of(top), memo.top_row());
}

TEST(MemoView, ArrowsMoveTheCaretByCharacterAndRowAndKeepItInView) {
  ResultList list;
  Fill(list, {"3\t4\t5", "6\t8\t10", "5\t12\t13", "9\t12\t15"});
  MemoWindow window(list);
  Memo& memo = window.memo();
  window.press(FL_Home, FL_CTRL);
  EXPECT_EQ(memo.caret(), (Position{0, 0}));
  window.press(FL_Right);
  window.press(FL_Right);
  EXPECT_EQ(memo.caret(), (Position{0, 2}));  // before the 4
  window.press(FL_Down);
  EXPECT_EQ(memo.caret(), (Position{1, 2}));  // before the 8, same column
  window.press(FL_End);
  EXPECT_EQ(memo.caret(), (Position{1, 6}));
  window.press(FL_Right);
  EXPECT_EQ(memo.caret(), (Position{2, 0}));
  window.press(FL_Left);
  EXPECT_EQ(memo.caret(), (Position{1, 6}));
  window.press(FL_End, FL_CTRL);
  EXPECT_EQ(memo.caret(), (Position{4, 0}));
  window.press(FL_Up);
  EXPECT_EQ(memo.caret(), (Position{3, 0}));
  EXPECT_EQ(memo.anchor(), memo.caret());
}

TEST(MemoView, CtrlArrowsStepByWordsAsGtksTextView) {
  ResultList list;
  FillWithListing(list);
  MemoWindow window(list);
  Memo& memo = window.memo();
  for (const WordStep& step : kWordSteps) {
    if (step.text != kListing) continue;
    SCOPED_TRACE(testing::Message()
                 << step.anchor << ".." << step.caret << (step.key == FL_Right ? " right" : " left")
                 << (step.shift ? " with Shift" : ""));
    // Same table as in the selection's own test, here with real key events through the memo; a
    // change to a step affects both.
    memo.select(PlaceInListing(step.anchor), PlaceInListing(step.caret));
    window.press(step.key, FL_CTRL | (step.shift ? FL_SHIFT : 0));
    EXPECT_EQ(OffsetInListing(memo.caret()), step.to_caret);
    EXPECT_EQ(OffsetInListing(memo.anchor()), step.to_anchor);
  }
}

TEST(MemoView, PageKeysMoveAPageAndScrollWithTheCaret) {
  ResultList list;
  FindTriples(1000, list);
  MemoWindow window(list);
  Memo& memo = window.memo();
  window.press(FL_Home, FL_CTRL);
  EXPECT_EQ(memo.top_row(), 0u);
  window.press(FL_Page_Down);
  EXPECT_EQ(memo.caret().line, 20u);
  // A page is one row less than the 21 in view, so row 20, the last one seen, becomes the top one.
  EXPECT_EQ(memo.top_row(), 20u);
  window.press(FL_Page_Down, FL_SHIFT);
  EXPECT_EQ(memo.caret().line, 40u);
  EXPECT_EQ(memo.anchor().line, 20u);
  // Without Shift the anchor joins the caret, which ends the selection made by the step before.
  window.press(FL_Page_Up);
  EXPECT_EQ(memo.caret().line, 20u);
  EXPECT_EQ(memo.anchor(), memo.caret());
  window.press(FL_End, FL_CTRL);
  EXPECT_EQ(memo.top_row() + 21, memo.total_rows());
}

TEST(MemoView, TypingChangesNothing) {
  ResultList list;
  Fill(list, {"3\t4\t5"});
  MemoWindow window(list);
  Memo& memo = window.memo();
  // Fl::e_text is a pointer to non-const char, so it can't take a string literal. The event is
  // read from these globals, so all four are set before handle().
  char x[] = "x";
  Fl::e_keysym = 'x';
  Fl::e_state = 0;
  Fl::e_text = x;
  Fl::e_length = 1;
  // The key is taken, though the text stays as it is.
  EXPECT_EQ(memo.handle(FL_KEYBOARD), 1);
  window.press(FL_BackSpace);
  window.press(FL_Delete);
  EXPECT_EQ(list.line(0), "3\t4\t5");
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(memo.caret(), (Position{1, 0}));
}

TEST(MemoView, TabAndEscapeAreLeftToTheWindow) {
  ResultList list;
  Fill(list, {"3\t4\t5"});
  MemoWindow window(list);
  for (const int key : {FL_Tab, FL_Escape}) {
    Fl::e_keysym = key;
    Fl::e_state = 0;
    // In FLTK 0 means the event wasn't used, so it can go on to move the focus or close the
    // window; 1 would keep it in the memo.
    EXPECT_EQ(window.memo().handle(FL_KEYBOARD), 0) << key;
  }
}

TEST(MemoView, WheelScrollsThreeRows) {
  ResultList list;
  FindTriples(1000, list);
  MemoWindow window(list);
  Memo& memo = window.memo();
  const std::uint64_t bottom = memo.top_row();
  // Negative is up: two notches of three rows move the top by 6.
  Fl::e_dy = -2;
  memo.handle(FL_MOUSEWHEEL);
  EXPECT_EQ(memo.top_row(), bottom - 6);
  // Five notches would be 15 rows, 9 past the end; the view stops at the bottom.
  Fl::e_dy = 5;
  memo.handle(FL_MOUSEWHEEL);
  EXPECT_EQ(memo.top_row(), bottom);
}

}  // namespace
}  // namespace pitagoras::ui
