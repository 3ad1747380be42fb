// The Text interface as assistive technologies call it, through ATK, on the
// memo and on the edit box: ranges by offset across the pieces of the
// list, the empty last line, offsets out of range, negative and reversed,
// every boundary before, at and after an offset, and the box of the
// caret's character where the caret is drawn.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <X11/keysym.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tests/support/list_text.h"
#include "tests/support/memo_window.h"
#include "tests/support/word_steps.h"
#include "ui/platform/accessibility/edit_box_text.h"
#include "ui/platform/accessibility/key_listeners.h"
#include "ui/platform/accessibility/memo_text.h"
#include "ui/platform/base/metrics.h"
#include "ui/platform/controls/edit_box.h"

namespace pitagoras::ui::accessibility {
namespace {

// Three lines, each a piece of the list of its own: a piece ends at 6, 13
// and 32, and the empty last line is at 32.
constexpr const char* kLines[] = {"3\t4\t5", "6\t8\t10", "c=10\tl.rozwiazan=2"};
constexpr gint kSize = 32;

void FillInPieces(ResultList& list) {
  list.clear();
  WritePieces(list, {{kLines[0]}, {kLines[1]}, {kLines[2]}});
}

struct Unit {
  std::string text;
  gint start, end;
  bool operator==(const Unit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Unit& unit) {
  return out << '"' << unit.text << "\" " << unit.start << ".." << unit.end;
}

// The calls by boundary, as the bridge makes them (ATK's own wrappers of
// them are deprecated).
using UnitCall = decltype(&AtkTextIface::get_text_at_offset);
constexpr UnitCall at = &AtkTextIface::get_text_at_offset;
constexpr UnitCall before = &AtkTextIface::get_text_before_offset;
constexpr UnitCall after = &AtkTextIface::get_text_after_offset;

Unit Call(UnitCall call, AtkObject* object, gint offset, AtkTextBoundary boundary) {
  gint start = -7, end = -7;
  gchar* text =
      (ATK_TEXT_GET_IFACE(object)->*call)(ATK_TEXT(object), offset, boundary, &start, &end);
  Unit unit{text ? text : "<null>", start, end};
  g_free(text);
  return unit;
}

// One call by boundary and the unit it must answer.
struct UnitCase {
  UnitCall call;
  gint offset;
  AtkTextBoundary boundary;
  Unit expected;
};

void ExpectUnits(AtkObject* object, std::span<const UnitCase> cases) {
  for (const UnitCase& c : cases) {
    EXPECT_EQ(Call(c.call, object, c.offset, c.boundary), c.expected)
        << "offset " << c.offset << ", boundary " << c.boundary;
  }
}

// Straight, as ATK's own wrapper would not pass on a negative or reversed
// range.
std::string Text(AtkObject* object, gint start, gint end) {
  gchar* text = ATK_TEXT_GET_IFACE(object)->get_text(ATK_TEXT(object), start, end);
  std::string copy = text ? text : "<null>";
  g_free(text);
  return copy;
}

Rect Extents(AtkObject* object, gint offset) {
  Rect box{};
  atk_text_get_character_extents(ATK_TEXT(object), offset, &box.left, &box.top, &box.width,
                                 &box.height, ATK_XY_WINDOW);
  return box;
}

// The columns and rows of a part of the window where anything is drawn on
// the white ground: the caret, where no text is.
struct Ink {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// The window is framed already.
Ink InkIn(Fl_Window& window, Rect area) {
  Fl::wait(0.1);
  window.redraw();
  Fl::flush();
  XSync(fl_display, False);
  window.make_current();
  std::vector<uchar> pixels(static_cast<std::size_t>(area.width * area.height * 3));
  fl_read_image(pixels.data(), area.left, area.top, area.width, area.height);
  Ink ink;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const uchar* p = &pixels[static_cast<std::size_t>((y * area.width + x) * 3)];
      if (p[0] >= 224 && p[1] >= 224 && p[2] >= 224) continue;
      ink.left = std::min(ink.left, area.left + x);
      ink.right = std::max(ink.right, area.left + x);
      ink.top = std::min(ink.top, area.top + y);
      ink.bottom = std::max(ink.bottom, area.top + y);
    }
  }
  return ink;
}

class MemoTextTest : public ::testing::Test {
 protected:
  MemoTextTest() {
    FillInPieces(list_);
    window_ = std::make_unique<MemoWindow>(list_);
    text_ = std::make_unique<MemoText>(window_->memo());
  }
  AtkObject* atk() { return text_->atk(); }

  ResultList list_;
  std::unique_ptr<MemoWindow> window_;
  std::unique_ptr<MemoText> text_;
};

TEST_F(MemoTextTest, RangesAreReadAcrossPiecesAndClamped) {
  const struct {
    gint start, end;
    const char* expected;
  } cases[] = {
      {0, 6, "3\t4\t5\n"},  // the first piece
      {4, 8, "5\n6\t"},     // across the end of a piece
      {13, -1, "c=10\tl.rozwiazan=2\n"},
      {20, 21, "r"},     // the middle of a piece
      {30, 100, "2\n"},  // past the end
      {-5, 2, "3\t"},    // negative start
      {8, 4, ""},        // reversed
      {kSize, -1, ""},   // the empty last line
      {40, 50, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(atk(), c.start, c.end), c.expected) << c.start;
  EXPECT_EQ(atk_text_get_character_count(ATK_TEXT(atk())), kSize);
  const struct {
    gint offset;
    gunichar expected;
  } characters[] = {{0, '3'}, {5, '\n'}, {6, '6'}, {31, '\n'}, {kSize, 0}, {-1, 0}, {99, 0}};
  for (const auto& c : characters)
    EXPECT_EQ(atk_text_get_character_at_offset(ATK_TEXT(atk()), c.offset), c.expected) << c.offset;
}

TEST_F(MemoTextTest, EveryBoundaryBeforeAtAndAfterAnOffset) {
  const UnitCase cases[] = {
      {at, 0, ATK_TEXT_BOUNDARY_CHAR, {"3", 0, 1}},
      {at, 5, ATK_TEXT_BOUNDARY_CHAR, {"\n", 5, 6}},
      {before, 6, ATK_TEXT_BOUNDARY_CHAR, {"\n", 5, 6}},
      {after, 5, ATK_TEXT_BOUNDARY_CHAR, {"6", 6, 7}},
      {after, 31, ATK_TEXT_BOUNDARY_CHAR, {"", kSize, kSize}},
      {at, 0, ATK_TEXT_BOUNDARY_WORD_START, {"3\t", 0, 2}},
      {at, 4, ATK_TEXT_BOUNDARY_WORD_START, {"5\n", 4, 6}},
      {before, 7, ATK_TEXT_BOUNDARY_WORD_START, {"5\n", 4, 6}},
      {after, 7, ATK_TEXT_BOUNDARY_WORD_START, {"8\t", 8, 10}},
      {at, 2, ATK_TEXT_BOUNDARY_WORD_END, {"\t4", 1, 3}},
      {after, 2, ATK_TEXT_BOUNDARY_WORD_END, {"\t5", 3, 5}},
      {at, 7, ATK_TEXT_BOUNDARY_LINE_START, {"6\t8\t10\n", 6, 13}},
      {before, 7, ATK_TEXT_BOUNDARY_LINE_START, {"3\t4\t5\n", 0, 6}},
      {after, 7, ATK_TEXT_BOUNDARY_LINE_START, {"c=10\tl.rozwiazan=2\n", 13, kSize}},
      {after, 20, ATK_TEXT_BOUNDARY_LINE_START, {"", kSize, kSize}},
      {at, kSize, ATK_TEXT_BOUNDARY_LINE_START, {"", kSize, kSize}},
      {before, kSize, ATK_TEXT_BOUNDARY_LINE_START, {"c=10\tl.rozwiazan=2\n", 13, kSize}},
      {at, 0, ATK_TEXT_BOUNDARY_LINE_END, {"3\t4\t5", 0, 5}},
      {at, 7, ATK_TEXT_BOUNDARY_LINE_END, {"\n6\t8\t10", 5, 12}},
      {at, 5, ATK_TEXT_BOUNDARY_LINE_END, {"\n6\t8\t10", 5, 12}},
      {before, 7, ATK_TEXT_BOUNDARY_LINE_END, {"3\t4\t5", 0, 5}},
      {after, 0, ATK_TEXT_BOUNDARY_LINE_END, {"\n6\t8\t10", 5, 12}},
      {at, kSize, ATK_TEXT_BOUNDARY_LINE_END, {"\n", 31, kSize}},
      {at, 7, ATK_TEXT_BOUNDARY_SENTENCE_START, {"6\t8\t10\n", 6, 13}},
      {after, 7, ATK_TEXT_BOUNDARY_SENTENCE_START, {"c=10\tl.rozwiazan=2\n", 13, kSize}},
      {at, 7, ATK_TEXT_BOUNDARY_SENTENCE_END, {"\n6\t8\t10", 5, 12}},
      {before, 0, ATK_TEXT_BOUNDARY_SENTENCE_START, {"", 0, 0}},
      // Out of range: the empty span at the nearest end.
      {at, -1, ATK_TEXT_BOUNDARY_LINE_START, {"", 0, 0}},
      {before, -1, ATK_TEXT_BOUNDARY_WORD_START, {"", 0, 0}},
      {at, kSize + 8, ATK_TEXT_BOUNDARY_CHAR, {"", kSize, kSize}},
      {after, 1 << 30, ATK_TEXT_BOUNDARY_LINE_END, {"", kSize, kSize}},
  };
  ExpectUnits(atk(), cases);
}

// Screen readers read words by these units: the word-end unit at the caret
// ends where Ctrl+Right goes, and the word-start unit before the caret
// starts where Ctrl+Left goes. Where no word ends ahead, GTK's text view
// has an empty word-end unit, and Ctrl+Right goes to a line's end.
void ExpectWordUnitsWhereCtrlArrowsGo(AtkObject* object, std::string_view text) {
  for (const WordStep& step : kWordSteps) {
    if (step.text != text || step.shift || step.anchor != step.caret) continue;
    const auto caret = static_cast<gint>(step.caret);
    const bool right = step.key == FL_Right;
    const Unit unit = right
                          ? Call(at, object, caret, ATK_TEXT_BOUNDARY_WORD_END)
                          : Call(at, object, std::max(caret - 1, 0), ATK_TEXT_BOUNDARY_WORD_START);
    if (right && unit.start == unit.end && unit.end < static_cast<gint>(text.size())) continue;
    EXPECT_EQ(right ? unit.end : unit.start, static_cast<gint>(step.to_caret))
        << caret << (right ? " right" : " left");
  }
}

TEST(MemoTextWords, WordUnitsEndAndStartWhereCtrlArrowsGo) {
  ResultList list;
  FillWithListing(list);
  MemoWindow window(list);
  MemoText text(window.memo());
  ExpectWordUnitsWhereCtrlArrowsGo(text.atk(), kListing);
  // At the text's end, as GTK's text view answers with the same text.
  const auto end = static_cast<gint>(kListing.size());
  const UnitCase cases[] = {
      {at, end - 1, ATK_TEXT_BOUNDARY_WORD_END, {"", end - 1, end - 1}},
      {after, end - 4, ATK_TEXT_BOUNDARY_WORD_END, {"", end - 1, end - 1}},
      {at, end, ATK_TEXT_BOUNDARY_WORD_END, {"\n", end - 1, end}},
      {before, end, ATK_TEXT_BOUNDARY_WORD_END, {"=0ms", end - 5, end - 1}},
      {at, end, ATK_TEXT_BOUNDARY_WORD_START, {"0ms\n", end - 4, end}},
      {before, end, ATK_TEXT_BOUNDARY_WORD_START, {"czas=", end - 9, end - 4}},
  };
  ExpectUnits(text.atk(), cases);
}

// At the designed resolution and at one and a half times it.
constexpr int kDpis[] = {96, 144};

class MemoTextExtents : public ::testing::TestWithParam<int> {};

// The caret stands on the empty last line, where nothing else is drawn.
TEST_P(MemoTextExtents, TheCaretsCharacterIsWhereTheCaretIsDrawn) {
  ResultList list;
  FillInPieces(list);
  MemoWindow window(list, Metrics(GetParam()).font_size());
  MemoText text(window.memo());
  const gint caret = atk_text_get_caret_offset(ATK_TEXT(text.atk()));
  ASSERT_EQ(caret, kSize);
  const Rect box = Extents(text.atk(), caret);
  EXPECT_EQ(box.width, 0);
  // Within the frame, short of the scroll bar.
  const Memo& memo = window.memo();
  const Ink ink = InkIn(window.window(),
                        {memo.x() + Fl::box_dx(memo.box()), box.top, memo.w() / 2, box.height});
  EXPECT_EQ(ink.left, box.left);
  EXPECT_EQ(ink.right, box.left);
  EXPECT_EQ(ink.top, box.top);
  EXPECT_EQ(ink.bottom, box.top + box.height - 1);
}

INSTANTIATE_TEST_SUITE_P(Dpi, MemoTextExtents, ::testing::ValuesIn(kDpis),
                         ::testing::PrintToStringParamName());

// The box, as the main window has it, holding two characters of two bytes
// each among ASCII ones.
class EditBoxTextTest : public ::testing::Test {
 public:
  explicit EditBoxTextTest(int dpi = 96) : metrics_(dpi) { SetUpTextFont(); }
  void Show(const char* value) {
    window_ =
        std::make_unique<Fl_Double_Window>(40, 40, metrics_.scale(187), metrics_.scale(112), "box");
    box_ = new EditBox(metrics_, {56, 52, 121, 21});
    window_->end();
    box_->value(value);
    window_->show();
    Fl::focus(box_);
    box_->position(box_->size());
    Fl::flush();
    WaitUntilFramed(*window_);
    text_ = std::make_unique<EditBoxText>(*box_);
  }
  AtkObject* atk() { return text_->atk(); }

  Metrics metrics_;
  std::unique_ptr<Fl_Double_Window> window_;
  EditBox* box_ = nullptr;
  std::unique_ptr<EditBoxText> text_;
};

TEST_F(EditBoxTextTest, OffsetsCountCharactersAndAreClamped) {
  Show(
      "1\xC3\xA9 \xC5\x82"
      "5");  // "1é ł5"
  EXPECT_EQ(atk_text_get_character_count(ATK_TEXT(atk())), 5);
  const struct {
    gint start, end;
    const char* expected;
  } ranges[] = {{0, -1,
                 "1\xC3\xA9 \xC5\x82"
                 "5"},
                {1, 2, "\xC3\xA9"},
                {3, 99,
                 "\xC5\x82"
                 "5"},
                {-3, 1, "1"},
                {4, 2, ""},
                {5, -1, ""}};
  for (const auto& c : ranges) EXPECT_EQ(Text(atk(), c.start, c.end), c.expected) << c.start;
  EXPECT_EQ(atk_text_get_character_at_offset(ATK_TEXT(atk()), 3), gunichar{0x142});
  EXPECT_EQ(atk_text_get_character_at_offset(ATK_TEXT(atk()), 5), gunichar{0});
  const UnitCase units[] = {
      {at, 1, ATK_TEXT_BOUNDARY_CHAR, {"\xC3\xA9", 1, 2}},
      {after, 1, ATK_TEXT_BOUNDARY_CHAR, {" ", 2, 3}},
      {before, 1, ATK_TEXT_BOUNDARY_CHAR, {"1", 0, 1}},
      {at, 1, ATK_TEXT_BOUNDARY_WORD_START, {"1\xC3\xA9 ", 0, 3}},
      {after,
       1,
       ATK_TEXT_BOUNDARY_WORD_START,
       {"\xC5\x82"
        "5",
        3, 5}},
      {before, 4, ATK_TEXT_BOUNDARY_WORD_START, {"1\xC3\xA9 ", 0, 3}},
      {at,
       4,
       ATK_TEXT_BOUNDARY_WORD_END,
       {" \xC5\x82"
        "5",
        2, 5}},
      {at,
       2,
       ATK_TEXT_BOUNDARY_LINE_START,
       {"1\xC3\xA9 \xC5\x82"
        "5",
        0, 5}},
      {at,
       2,
       ATK_TEXT_BOUNDARY_LINE_END,
       {"1\xC3\xA9 \xC5\x82"
        "5",
        0, 5}},
      {at,
       2,
       ATK_TEXT_BOUNDARY_SENTENCE_START,
       {"1\xC3\xA9 \xC5\x82"
        "5",
        0, 5}},
      {after, 2, ATK_TEXT_BOUNDARY_LINE_START, {"", 5, 5}},
      {before, 2, ATK_TEXT_BOUNDARY_SENTENCE_END, {"", 0, 0}},
      {at, -2, ATK_TEXT_BOUNDARY_WORD_START, {"", 0, 0}},
      {at, 9, ATK_TEXT_BOUNDARY_LINE_START, {"", 5, 5}},
  };
  ExpectUnits(atk(), units);
}

TEST_F(EditBoxTextTest, WordUnitsEndAndStartWhereCtrlArrowsGo) {
  std::string_view shown;
  for (const WordStep& step : kWordSteps) {
    if (step.text == kListing || step.text == shown) continue;
    shown = step.text;
    Show(std::string(shown).c_str());
    ExpectWordUnitsWhereCtrlArrowsGo(atk(), shown);
  }
  // At the text's end, as GTK's entry answers, unlike its text view.
  Show("  -25 ");
  const UnitCase cases[] = {
      {at, 5, ATK_TEXT_BOUNDARY_WORD_END, {" ", 5, 6}},
      {after, 3, ATK_TEXT_BOUNDARY_WORD_END, {" ", 5, 6}},
      {at, 6, ATK_TEXT_BOUNDARY_WORD_END, {" ", 5, 6}},
  };
  ExpectUnits(atk(), cases);
  Show("25");
  const UnitCase ending_in_a_word[] = {
      {at, 2, ATK_TEXT_BOUNDARY_WORD_END, {"", 2, 2}},
      {before, 2, ATK_TEXT_BOUNDARY_WORD_END, {"25", 0, 2}},
      {at, 2, ATK_TEXT_BOUNDARY_WORD_START, {"25", 0, 2}},
  };
  ExpectUnits(atk(), ending_in_a_word);
}

class EditBoxTextAtDpi : public EditBoxTextTest, public ::testing::WithParamInterface<int> {
 protected:
  EditBoxTextAtDpi() : EditBoxTextTest(GetParam()) {}
};

// The caret stands before the text, after the box's white margin.
TEST_P(EditBoxTextAtDpi, TheCaretsCharacterIsWhereTheCaretIsDrawn) {
  Show("25");
  box_->position(0);
  const gint caret = atk_text_get_caret_offset(ATK_TEXT(atk()));
  ASSERT_EQ(caret, 0);
  const Rect box = Extents(atk(), caret);
  const Rect next = Extents(atk(), caret + 1);
  EXPECT_GT(box.width, 0);
  EXPECT_EQ(box.left + box.width, next.left);
  const Ink ink = InkIn(*window_, {box.left - 1, box.top, 2, box.height});
  EXPECT_EQ(ink.left, box.left);
  EXPECT_EQ(ink.top, box.top);
}

INSTANTIATE_TEST_SUITE_P(Dpi, EditBoxTextAtDpi, ::testing::ValuesIn(kDpis),
                         ::testing::PrintToStringParamName());

TEST(KeyString, TheCharacterTypedElseTheKeysNameAsGtkGivesThem) {
  const struct {
    KeySym keysym;
    const char* typed;
    const char* expected;
  } cases[] = {
      {'a', "a", "a"},
      {'a', "\x01", "a"},  // Ctrl+A
      {XK_Return, "\r", "Return"},
      {XK_BackSpace, "\b", "BackSpace"},
      {' ', " ", "space"},
      {XK_Next, "", "Page_Down"},
      {XK_Prior, "", "Page_Up"},
      {XK_aogonek, "\xC4\x85", "\xC4\x85"},  // as FLTK typed it
      {XK_aogonek, "", "aogonek"},           // a release: no text
      {XK_eacute, "", "\xC3\xA9"},
      {XK_Control_L, "", "Control_L"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyString(c.keysym, c.typed), c.expected) << c.keysym;
}

}  // namespace
}  // namespace pitagoras::ui::accessibility
