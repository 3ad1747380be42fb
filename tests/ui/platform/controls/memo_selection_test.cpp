// Where the keys put the memo's caret and anchor, over text laid out with
// fixed measures (every character 6 px, tab stops 48 px apart) in a box
// 102 px wide, without a window.
#include <gtest/gtest.h>

#include <FL/Enumerations.H>

#include <ostream>
#include <string_view>

#include "tests/support/six_pixel_metrics.h"
#include "tests/support/word_steps.h"
#include "ui/platform/controls/memo_selection.h"

namespace pitagoras::ui {

// GoogleTest finds this by argument-dependent lookup, which doesn't look into an unnamed
// namespace; moved into the one below, it would no longer be used for failure messages.
void PrintTo(const MemoPosition& at, std::ostream* out) {
  *out << "{" << at.line << ", " << at.offset << "}";
}

namespace {

// Room for 17 characters, or for two tab stops (96 px) and one character. That is why "12" doesn't
// fit after the TAB that ends at 96 px and starts a row of its own.
constexpr int kWidth = 102;
// How far the page keys go: Page Down from row 0 lands in row 2.
constexpr int kPageRows = 2;

// The list that `fill` makes, laid out as the memo lays it out.
class LaidOutText {
 public:
  // The order matters: the list must have its text before it is scanned, and wrapping comes after
  // the scan. The callback can measure here because metrics_ is set by its initializer before this
  // body runs.
  explicit LaidOutText(void (*fill)(ResultList&)) {
    fill(list_);
    rows_.scan(list_);
    rows_.wrap([this](std::string_view line) { return RowCount(line, metrics_, kWidth); });
  }
  // Not copyable: the callback handed to rows_ holds this object's address.
  LaidOutText(const LaidOutText&) = delete;
  LaidOutText& operator=(const LaidOutText&) = delete;

  MemoLayout layout() const { return {list_, rows_, metrics_, kWidth}; }

 private:
  ResultList list_;
  RowIndex rows_;
  TextMetrics metrics_ = SixPixelMetrics();
};

// Row 0 is "3 4 5"; the long line wraps into rows 1 ("12345678", to 48 px,
// and its TAB, to 96 px), 2 ("12", TAB, "1234", TAB) and 3 (12 digits);
// row 4 is "czas=0ms", row 5 the empty last line, line 3.
void FillWithWrappedLine(ResultList& list) {
  for (const std::string_view line : {"3\t4\t5", "12345678\t12\t1234\t123456789012", "czas=0ms"})
    list.append(line);
}

// Ctrl+A is the memo's Select All; the other keys are the selection's own.
void Press(MemoSelection& selection, int key, int state, const MemoLayout& text) {
  // The state is compared whole, so only Ctrl with no other modifier selects all; with Shift too,
  // the key would go to the selection like the rest.
  if (key == 'a' && state == FL_CTRL)
    selection.select_all(text.end_line());
  else
    selection.press(key, (state & FL_SHIFT) != 0, (state & FL_CTRL) != 0, text, kPageRows);
}

struct KeyCase {
  const char* what;
  MemoPosition anchor, caret;
  int key, state;
  // The expected pair is caret first, the reverse of the starting pair above. "Shift+Right
  // extends" starts at {0, 2}, {0, 2} and expects {0, 3}, {0, 2}: the caret moved, the anchor
  // stayed.
  MemoPosition to_caret, to_anchor;
};

constexpr int kShift = FL_SHIFT, kCtrl = FL_CTRL;

// Moves between rows go by x, to the nearest character edge. Page Up from {2, 3} carries 18 px
// into row 2, where the TAB spans 12 to 48 px; 12 is nearer, so the caret goes before the TAB, to
// {1, 11}. End in a wrapped row stops before its last character, as the offset after it is the
// next row's start: {1, 16}, not {1, 17}.
const KeyCase kKeyCases[] = {
    {"Right steps over a character", {0, 2}, {0, 2}, FL_Right, 0, {0, 3}, {0, 3}},
    {"Right steps over a line end", {0, 5}, {0, 5}, FL_Right, 0, {1, 0}, {1, 0}},
    {"Left steps back over a line end", {1, 0}, {1, 0}, FL_Left, 0, {0, 5}, {0, 5}},
    {"Left stops at the start", {0, 0}, {0, 0}, FL_Left, 0, {0, 0}, {0, 0}},
    {"Right stops on the empty last line", {3, 0}, {3, 0}, FL_Right, 0, {3, 0}, {3, 0}},
    {"Left leaves the empty last line", {3, 0}, {3, 0}, FL_Left, 0, {2, 8}, {2, 8}},
    {"Left ends a selection at its start", {0, 4}, {0, 1}, FL_Left, 0, {0, 1}, {0, 1}},
    {"Left ends a selection at its start, either way", {0, 1}, {0, 4}, FL_Left, 0, {0, 1}, {0, 1}},
    {"Right ends a selection at its end", {0, 1}, {0, 4}, FL_Right, 0, {0, 4}, {0, 4}},
    {"Shift+Right extends", {0, 2}, {0, 2}, FL_Right, kShift, {0, 3}, {0, 2}},
    {"Shift+Left shrinks", {0, 2}, {0, 3}, FL_Left, kShift, {0, 2}, {0, 2}},
    {"Shift+Right onto the empty last line", {2, 8}, {2, 8}, FL_Right, kShift, {3, 0}, {2, 8}},
    {"Ctrl+Right to a word's end", {1, 0}, {1, 0}, FL_Right, kCtrl, {1, 8}, {1, 8}},
    {"Ctrl+Left to a word's start", {1, 11}, {1, 11}, FL_Left, kCtrl, {1, 9}, {1, 9}},
    {"Ctrl+Right from the last line's end", {2, 8}, {2, 8}, FL_Right, kCtrl, {3, 0}, {3, 0}},
    {"Ctrl+Shift+Left", {1, 4}, {1, 4}, FL_Left, kCtrl | kShift, {1, 0}, {1, 4}},
    {"Home to a wrapped row's start", {1, 12}, {1, 12}, FL_Home, 0, {1, 9}, {1, 9}},
    {"End before a wrapped row's last character", {1, 12}, {1, 12}, FL_End, 0, {1, 16}, {1, 16}},
    {"End of a line's first row", {1, 3}, {1, 3}, FL_End, 0, {1, 8}, {1, 8}},
    {"End of a line's last row", {1, 20}, {1, 20}, FL_End, 0, {1, 29}, {1, 29}},
    {"Home of a line's last row", {1, 20}, {1, 20}, FL_Home, 0, {1, 17}, {1, 17}},
    {"Shift+End", {0, 2}, {0, 2}, FL_End, kShift, {0, 5}, {0, 2}},
    {"Home on the empty last line", {3, 0}, {3, 0}, FL_Home, 0, {3, 0}, {3, 0}},
    {"Ctrl+Home", {1, 20}, {1, 20}, FL_Home, kCtrl, {0, 0}, {0, 0}},
    {"Ctrl+End to the empty last line", {1, 20}, {1, 20}, FL_End, kCtrl, {3, 0}, {3, 0}},
    {"Ctrl+Shift+Home", {2, 3}, {2, 3}, FL_Home, kCtrl | kShift, {0, 0}, {2, 3}},
    {"Down into a wrapped line's first row", {0, 2}, {0, 2}, FL_Down, 0, {1, 8}, {1, 8}},
    {"Down to a wrapped line's next row", {1, 8}, {1, 8}, FL_Down, 0, {1, 12}, {1, 12}},
    {"Up from a wrapped line", {1, 3}, {1, 3}, FL_Up, 0, {0, 1}, {0, 1}},
    {"Up from the first row", {0, 0}, {0, 0}, FL_Up, 0, {0, 0}, {0, 0}},
    {"Down onto the empty last line", {2, 3}, {2, 3}, FL_Down, 0, {3, 0}, {3, 0}},
    {"Down from the empty last line", {3, 0}, {3, 0}, FL_Down, 0, {3, 0}, {3, 0}},
    {"Up from the empty last line", {3, 0}, {3, 0}, FL_Up, 0, {2, 0}, {2, 0}},
    {"Shift+Down", {0, 2}, {0, 2}, FL_Down, kShift, {1, 8}, {0, 2}},
    {"Down goes from the caret, not the selection's end",
     {0, 0},
     {0, 2},
     FL_Down,
     0,
     {1, 8},
     {1, 8}},
    {"Page Down goes the page's rows", {0, 2}, {0, 2}, FL_Page_Down, 0, {1, 12}, {1, 12}},
    {"Page Up into a wrapped row", {2, 3}, {2, 3}, FL_Page_Up, 0, {1, 11}, {1, 11}},
    {"Page Down stops on the empty last line", {1, 20}, {1, 20}, FL_Page_Down, 0, {3, 0}, {3, 0}},
    {"Page Up stops in the first row", {0, 1}, {0, 1}, FL_Page_Up, 0, {0, 1}, {0, 1}},
    {"Shift+Page Down", {0, 2}, {0, 2}, FL_Page_Down, kShift, {1, 12}, {0, 2}},
    {"Ctrl+A selects up to the empty last line", {1, 5}, {1, 5}, 'a', kCtrl, {3, 0}, {0, 0}},
};

TEST(MemoSelectionKeys, EachKeyPutsTheCaretAndAnchorWhereItGoes) {
  const LaidOutText text(FillWithWrappedLine);
  // The cases' offsets hold only for this wrapping: 1 row, 3 rows, 1 row and the empty last one.
  // Stop here if it differs.
  ASSERT_EQ(text.layout().total_rows(), 6u);
  for (const KeyCase& c : kKeyCases) {
    // A new selection for each case, so that no x kept from one case's Up or Down reaches the
    // next.
    MemoSelection selection;
    selection.select(c.anchor, c.caret);
    Press(selection, c.key, c.state, text.layout());
    EXPECT_EQ(selection.caret(), c.to_caret) << c.what;
    EXPECT_EQ(selection.anchor(), c.to_anchor) << c.what;
  }
}

TEST(MemoSelectionKeys, UpAndDownKeepTheirXAcrossShorterRowsUntilAnotherKey) {
  const LaidOutText text(FillWithWrappedLine);
  MemoSelection selection;
  selection.place({1, 27}, false);  // 60 px into the long line's last row
  // The x of 60 px outlives the rows that can't hold it. In row 1 the nearest edge is {1, 8}, at
  // 48 px, yet the next Down in row 2 gives {1, 14}, at 60 px; an x taken anew from the caret
  // would give {1, 12}. Left ends that: {2, 7} is at 42 px, so Up then goes to 17 + 7 = {1, 24}.
  const struct {
    int key;
    MemoPosition to;
  } steps[] = {
      {FL_Up, {1, 14}},   {FL_Up, {1, 8}},    {FL_Up, {0, 3}},   {FL_Down, {1, 8}},
      {FL_Down, {1, 14}}, {FL_Down, {1, 27}}, {FL_Down, {2, 8}}, {FL_Down, {3, 0}},
      {FL_Up, {2, 8}},    {FL_Left, {2, 7}},  {FL_Up, {1, 24}},
  };
  // One selection goes through all the steps, so each depends on those before it and they can't be
  // reordered.
  for (const auto& step : steps) {
    Press(selection, step.key, 0, text.layout());
    EXPECT_EQ(selection.caret(), step.to) << "then " << step.to.line << ":" << step.to.offset;
  }
}

TEST(MemoSelectionKeys, CtrlArrowsStepByWordsAsGtksTextView) {
  const LaidOutText listing(FillWithListing);
  for (const WordStep& step : kWordSteps) {
    // The table also holds steps for other texts, whose offsets mean nothing in this one.
    if (step.text != kListing) continue;
    SCOPED_TRACE(testing::Message()
                 << step.anchor << ".." << step.caret << (step.key == FL_Right ? " right" : " left")
                 << (step.shift ? " with Shift" : ""));
    MemoSelection selection;
    // The table counts offsets through the whole listing, while the selection works in lines and
    // offsets within them; convert on the way in and back on the way out.
    selection.select(PlaceInListing(step.anchor), PlaceInListing(step.caret));
    Press(selection, step.key, FL_CTRL | (step.shift ? FL_SHIFT : 0), listing.layout());
    EXPECT_EQ(OffsetInListing(selection.caret()), step.to_caret);
    EXPECT_EQ(OffsetInListing(selection.anchor()), step.to_anchor);
  }
}

}  // namespace
}  // namespace pitagoras::ui
