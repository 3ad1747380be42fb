// The box goes by words as GTK's entry does: Ctrl with the arrows, with
// Shift or not, Ctrl with BackSpace or Delete, and a double click.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <memory>
#include <string>
#include <string_view>

#include "tests/support/memo_window.h"
#include "tests/support/word_steps.h"
#include "ui/platform/base/metrics.h"
#include "ui/platform/controls/edit_box.h"

namespace pitagoras::ui {
namespace {

// The byte where a text's character `count` starts.
int ByteOfCharacter(std::string_view text, std::size_t count) {
  // Only bytes that start a UTF-8 character use up `count`; continuation bytes (10xxxxxx) are
  // passed over. In "1é ł5", character 3 is "ł" and starts at byte 4. A count past the end gives
  // the text's size.
  std::size_t i = 0;
  for (; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count-- == 0) break;
  return static_cast<int>(i);
}

// The way back: counts the characters that start before `byte`, so byte 4 of "1é ł5" gives 3.
std::size_t CharacterOfByte(std::string_view text, int byte) {
  std::size_t count = 0;
  for (int i = 0; i < byte; ++i)
    if ((static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) & 0xC0) != 0x80) ++count;
  return count;
}

// The box as the main window has it, with the focus.
class BoxWindow {
 public:
  BoxWindow() : metrics_(96) {
    // The font is set up before the box is made. The box joins the window because it is made
    // before end(), and the window then owns it.
    SetUpTextFont();
    window_ = std::make_unique<Fl_Double_Window>(40, 40, 187, 112, "box");
    box_ = new EditBox(metrics_, {10, 52, 170, 21});
    window_->end();
    window_->show();
    Fl::focus(box_);
    Fl::flush();
    WaitUntilFramed(*window_);
  }

  EditBox& box() { return *box_; }

  // Hands a key straight to the box. The event carries no text, so only the key and its modifiers
  // can have an effect.
  void press(int key, int state) {
    Fl::e_keysym = key;
    Fl::e_state = state;
    Fl::e_length = 0;
    Fl::e_text = empty_;
    box_->handle(FL_KEYBOARD);
  }

  // The middle of a character of the box's text, in the window.
  int x_of_character(int byte) const {
    // fl_width() measures in the current font, so the box's own has to be chosen first. The
    // character itself is measured as one byte, which holds for ASCII text only.
    fl_font(box_->textfont(), box_->textsize());
    const char* text = box_->value();
    return box_->x() + Fl::box_dx(box_->box()) +
           static_cast<int>(fl_width(text, byte) + fl_width(text + byte, 1) / 2);
  }

  // A mouse event of the left button at x, in the box's row; clicks 1 makes
  // a press the second of a double click.
  void mouse(int event, int x, int clicks) {
    Fl::e_x = x;
    Fl::e_y = box_->y() + box_->h() / 2;
    // After a release no button is down any more.
    Fl::e_state = event == FL_RELEASE ? 0 : FL_BUTTON1;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_clicks = clicks;
    box_->handle(event);
    // FLTK's event loop would note the widget that has the mouse from press to release; with
    // handle() called directly it is done here.
    Fl::pushed(event == FL_RELEASE ? nullptr : box_);
  }

 private:
  // Declared before the window, so it is destroyed after the window and the box in it.
  Metrics metrics_;
  std::unique_ptr<Fl_Double_Window> window_;
  // Deleted by the window, not here.
  EditBox* box_;
  char empty_[1] = {0};
};

TEST(EditBoxWords, CtrlArrowsStepByWordsAsGtksEntry) {
  BoxWindow window;
  EditBox& box = window.box();
  for (const WordStep& step : kWordSteps) {
    // Steps in this text are not tried on the box.
    if (step.text == kListing) continue;
    SCOPED_TRACE(testing::Message() << '"' << step.text << "\" " << step.anchor << ".."
                                    << step.caret << (step.key == FL_Right ? " right" : " left")
                                    << (step.shift ? " with Shift" : ""));
    box.value(step.text.data(), static_cast<int>(step.text.size()));
    // FLTK takes the caret first and the mark second. The table counts characters and the box
    // bytes, hence the conversion here and back below.
    box.position(ByteOfCharacter(step.text, step.caret), ByteOfCharacter(step.text, step.anchor));
    window.press(step.key, FL_CTRL | (step.shift ? FL_SHIFT : 0));
    EXPECT_EQ(CharacterOfByte(step.text, box.position()), step.to_caret);
    EXPECT_EQ(CharacterOfByte(step.text, box.mark()), step.to_anchor);
  }
}

// With a selection only the selected text goes, as in "c=25" with 1..3, which leaves "c5". Without
// one, the text up to the next word stop goes: BackSpace at 5 takes the tab and "25". At either
// end of the text nothing changes.
TEST(EditBoxWords, CtrlBackSpaceAndCtrlDeleteDeleteToWhereCtrlArrowsGo) {
  // As measured on GTK's entry: text, selection, key -> text, caret.
  const struct {
    std::string_view text;
    // Bytes, not characters: 3 in "1é ł5" is just after the two-byte "é".
    int anchor, caret, key;
    std::string_view left;
    int to_caret;
  } cases[] = {
      {"c=25\tl.rozwiazan=8", 5, 5, FL_BackSpace, "c=l.rozwiazan=8", 2},
      {"c=25\tl.rozwiazan=8", 4, 4, FL_Delete, "c=25.rozwiazan=8", 4},
      {"c=25\tl.rozwiazan=8", 7, 7, FL_BackSpace, "c=25\trozwiazan=8", 5},
      {"c=25\tl.rozwiazan=8", 0, 0, FL_BackSpace, "c=25\tl.rozwiazan=8", 0},
      {"c=25\tl.rozwiazan=8", 18, 18, FL_Delete, "c=25\tl.rozwiazan=8", 18},
      {"c=25\tl.rozwiazan=8", 1, 3, FL_BackSpace, "c5\tl.rozwiazan=8", 1},
      {"c=25\tl.rozwiazan=8", 1, 3, FL_Delete, "c5\tl.rozwiazan=8", 1},
      {"  -25 ", 1, 1, FL_Delete, "  ", 1},
      {"  -25 ", 6, 6, FL_BackSpace, "  -", 3},
      {"1\xC3\xA9 \xC5\x82"
       "5",
       3, 3, FL_Delete, "1\xC3\xA9", 3},
  };
  BoxWindow window;
  EditBox& box = window.box();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.anchor << ".." << c.caret);
    box.value(c.text.data(), static_cast<int>(c.text.size()));
    box.position(c.caret, c.anchor);
    window.press(c.key, FL_CTRL);
    EXPECT_EQ(std::string_view(box.value()), c.left);
    EXPECT_EQ(box.position(), c.to_caret);
    // The mark has to meet the caret, so that no selection is left behind.
    EXPECT_EQ(box.mark(), c.to_caret);
  }
}

TEST(EditBoxWords, ADoubleClickSelectsAWordOrTheRunBetweenAndADragGoesOnByWords) {
  constexpr std::string_view kText = "  -25 x=0x19";
  BoxWindow window;
  EditBox& box = window.box();
  box.value(kText.data(), static_cast<int>(kText.size()));
  const auto selected = [&box] {
    // A drag to the left leaves the caret before the mark, so the lower of the two is the start.
    const int from = std::min(box.position(), box.mark());
    return std::string(box.value() + from,
                       static_cast<std::size_t>(std::abs(box.mark() - box.position())));
  };
  // A drag takes in the whole word at both ends: from 3, in "25", to 9, in "0x19", gives "25
  // x=0x19". Going back from 9 to 0 keeps all of "0x19".
  const struct {
    int on, drag_to;  // characters
    std::string_view text;
  } cases[] = {
      {3, 3, "25"},   {4, 4, "25"},        {2, 2, "  -"},          {7, 7, "="},
      {9, 9, "0x19"}, {3, 9, "25 x=0x19"}, {9, 0, "  -25 x=0x19"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "on " << c.on << ", to " << c.drag_to);
    const int x = window.x_of_character(c.on);
    // A double click is a full single click followed by a press with clicks 1, which is held while
    // dragging.
    window.mouse(FL_PUSH, x, 0);
    window.mouse(FL_RELEASE, x, 0);
    window.mouse(FL_PUSH, x, 1);
    if (c.drag_to != c.on) window.mouse(FL_DRAG, window.x_of_character(c.drag_to), 1);
    window.mouse(FL_RELEASE, window.x_of_character(c.drag_to), 1);
    EXPECT_EQ(selected(), c.text);
  }
}

}  // namespace
}  // namespace pitagoras::ui
