// What double and triple clicks select in the memo, and how keys, drags and
// Shift+clicks go on from there, as in GTK.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/memo_window.h"

namespace pitagoras::ui {
namespace {

using Position = Memo::Position;

// Text starts 4 px right of the box; rows are 13 px high from y 3, and tab
// stops 48 px apart.
constexpr int kLeft = 4;
int RowY(std::uint64_t row) { return 3 + 13 * static_cast<int>(row) + 6; }

// Two numbers of 48 px, each up to a tab stop, fill a row of the box.
constexpr std::string_view kWrapped =
    "10000000\t20000000\t30000000\t40000000\t50000000\t60000000\t70000000";

TEST(MemoClicks, ATripleClickSelectsTheWholeLineFromAnyOfItsRows) {
  ResultList list;
  Fill(list, {"3\t4\t5", "6\t8\t10", "5\t12\t13", kWrapped, "czas=0ms"});
  MemoWindow window(list);
  Memo& memo = window.memo();
  window.press(FL_Home, FL_CTRL);
  ASSERT_GE(memo.row_of({3, kWrapped.size()}), memo.row_of({3, 0}) + 2);
  for (std::size_t line = 0; line < list.size(); ++line) {
    const std::uint64_t last = memo.row_of({line, list.line(line).size()});
    for (std::uint64_t row = memo.row_of({line, 0}); row <= last; ++row) {
      window.click(kLeft + 10, RowY(row), 0, 2);
      EXPECT_EQ(memo.selected_text(), list.line(line)) << "line " << line << ", row " << row;
    }
  }
  // A fourth click still selects the line, as in cin.
  window.click(kLeft + 10, RowY(memo.row_of({3, 0}) + 1), 0, 3);
  EXPECT_EQ(memo.selected_text(), kWrapped);
  EXPECT_EQ(ReadPrimary(), kWrapped);
}

TEST(MemoClicks, KeysDragsAndShiftClicksGoOnFromWhatAClickSelected) {
  ResultList list;
  Fill(list, {"3\t4\t5", "6\t8\t10", "5\t12\t13", "czas=0ms"});
  MemoWindow window(list);
  Memo& memo = window.memo();
  // The rows of "6 8 10" and "5 12 13", and the x of their second numbers
  // (which start at kLeft + 48).
  const int y1 = RowY(1), y2 = RowY(2);
  const int second = kLeft + 48 + 3;
  const struct {
    const char* what;
    int clicks, x, y, to_x, to_y;  // a drag when it ends elsewhere
    void (*then)(MemoWindow&, int y1, int y2);
    std::string_view text;
  } cases[] = {
      {"a triple click", 2, second, y2, second, y2, nullptr, "5\t12\t13"},
      {"Shift+Right after it, from the line's start", 2, second, y2, second, y2,
       [](MemoWindow& w, int, int) { w.press(FL_Right, FL_SHIFT); }, "\t12\t13"},
      {"Shift+Left after it", 2, second, y2, second, y2,
       [](MemoWindow& w, int, int) { w.press(FL_Left, FL_SHIFT); }, "\n5\t12\t13"},
      {"a drag up after it goes by lines", 2, second, y2, kLeft + 130, y1, nullptr,
       "6\t8\t10\n5\t12\t13"},
      {"a drag down after it", 2, second, y1, kLeft, y2, nullptr, "6\t8\t10\n5\t12\t13"},
      {"a drag within the line keeps it", 2, second, y2, kLeft, y2, nullptr, "5\t12\t13"},
      {"a Shift+click below after it keeps the line", 2, second, y1, second, y1,
       [](MemoWindow& w, int, int y2) { w.click(kLeft + 48, y2, FL_SHIFT); }, "6\t8\t10\n5\t"},
      {"a Shift+click above after it keeps the line", 2, second, y2, second, y2,
       [](MemoWindow& w, int y1, int) { w.click(kLeft + 48, y1, FL_SHIFT); }, "8\t10\n5\t12\t13"},
      {"a drag down after a double click goes by words", 1, second, y1, second, y2, nullptr,
       "8\t10\n5\t12"},
      {"a drag up after a double click", 1, second, y2, second, y1, nullptr, "8\t10\n5\t12"},
      {"a double click between words selects what parts them", 1, kLeft + 70, y1, kLeft + 70, y1,
       nullptr, "\t"},
  };
  for (const auto& c : cases) {
    window.drag(c.x, c.y, c.to_x, c.to_y, 0, c.clicks);
    if (c.then) c.then(window, y1, y2);
    EXPECT_EQ(memo.selected_text(), c.text) << c.what;
  }
  window.click(second, y2, 0, 2);
  EXPECT_EQ(memo.caret(), (Position{2, 0}));
  EXPECT_EQ(memo.anchor(), (Position{2, 7}));
}

}  // namespace
}  // namespace pitagoras::ui
