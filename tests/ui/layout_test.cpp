// Both windows built in-process at 96 and 144 DPI: every control where the
// layout table and the scaling rules put it.
#include <gtest/gtest.h>

#include <FL/fl_draw.H>

#include <cmath>
#include <memory>

#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace pitagoras::ui {
namespace {

// Scales by text height over the design's 13 and rounds halves up: with a text height of 20, 187
// gives 287.69 and so 288.
int Scaled(const Metrics& m, int v) {
  return static_cast<int>(std::floor(v * m.text_height() / 13.0 + 0.5));
}

// Width and height are scaled by themselves, not taken from scaled edges. With a text height of
// 20, left 8 and width 75 give 12 and 115, so the right edge is 127, though 83 alone would scale
// to 128.
Rect ScaledRect(const Metrics& m, Rect r) {
  return {Scaled(m, r.left), Scaled(m, r.top), Scaled(m, r.width), Scaled(m, r.height)};
}

Rect Bounds(const Fl_Widget& w) { return {w.x(), w.y(), w.w(), w.h()}; }

// fl_width measures in the current font, so fl_font has to come first. A fraction of a pixel
// counts as a whole one.
int TextWidth(const Metrics& m, const char* text) {
  fl_font(kTextFont, m.font_size());
  return static_cast<int>(std::ceil(fl_width(text)));
}

class Layout : public testing::TestWithParam<int> {
 protected:
  // Built anew for each test from the DPI it runs at, and used both for the windows and for the
  // expected numbers.
  Metrics m{GetParam()};
};

TEST_P(Layout, MainWindowClientAreaScalesAndPositionDoesNot) {
  Tfmain form(m);
  EXPECT_EQ(form.x(), 192);
  EXPECT_EQ(form.y(), 107);
  EXPECT_EQ(form.w(), Scaled(m, 187));
  EXPECT_EQ(form.h(), Scaled(m, 112));
  EXPECT_EQ(form.resizable(), nullptr);
  EXPECT_STREQ(form.label(), "liczby pitagorejskie");
}

TEST_P(Layout, MainWindowControlsFollowTheTable) {
  Tfmain form(m);
  const struct {
    const Fl_Widget* control;
    Rect designed;
  } table[] = {
      {form.cin, {56, 52, 121, 21}},
      {form.BitBtn1, {8, 80, 75, 25}},
      {form.BitBtn2, {104, 80, 75, 25}},
  };
  for (const auto& row : table)
    EXPECT_EQ(Bounds(*row.control), ScaledRect(m, row.designed)) << row.control->label();
}

// Only the place and the height come from scaling; the width is measured from the text in the
// scaled font.
TEST_P(Layout, LabelsScaleTheirPlaceAndTakeTheWidthOfTheirText) {
  Tfmain form(m);
  const struct {
    const Fl_Widget* label;
    int left, top, width, height;
    const char* text;
  } table[] = {
      {form.Label1, 8, 8, 140, 13, "Znajdz liczby a, b, c, takie ze:"},
      {form.Label2, 40, 32, 78, 13, "a^2 + b^2 = c^2"},
      {form.Label3, 8, 56, 44, 13, "dla c =1.."},
  };
  for (const auto& row : table) {
    EXPECT_STREQ(row.label->label(), row.text);
    EXPECT_EQ(Bounds(*row.label), (Rect{Scaled(m, row.left), Scaled(m, row.top),
                                        TextWidth(m, row.text), Scaled(m, row.height)}))
        << row.text;
    // In the design font the texts measure about what they were laid out for.
    if (GetParam() == 96) {
      // The designed widths hold only at 96 DPI, within 4 pixels: the first label may be 136 to
      // 144 wide.
      EXPECT_NEAR(row.label->w(), row.width, 4) << row.text;
    }
  }
}

TEST_P(Layout, ControlsUseTheScaledDesignFont) {
  Tfmain form(m);
  for (const Fl_Widget* w :
       {static_cast<Fl_Widget*>(form.Label1), static_cast<Fl_Widget*>(form.Label2),
        static_cast<Fl_Widget*>(form.Label3), static_cast<Fl_Widget*>(form.BitBtn1),
        static_cast<Fl_Widget*>(form.BitBtn2)}) {
    EXPECT_EQ(w->labelfont(), kTextFont);
    EXPECT_EQ(w->labelsize(), m.font_size());
  }
  EXPECT_EQ(form.cin->textfont(), kTextFont);
  EXPECT_EQ(form.cin->textsize(), m.font_size());
}

TEST_P(Layout, ControlsAreInTabOrderCinCloseOk) {
  Tfmain form(m);
  // FLTK moves the focus through a group's children in their order, so the child order is the tab
  // order. The labels are left out by pointer, whatever their focus flag says.
  const Fl_Widget* focusable[3];
  int n = 0;
  for (int i = 0; i < form.children(); ++i)
    if (form.child(i)->visible_focus() && form.child(i) != form.Label1 &&
        form.child(i) != form.Label2 && form.child(i) != form.Label3)
      focusable[n++] = form.child(i);
  // Stops here on a smaller count, before entries that were never filled are compared.
  ASSERT_EQ(n, 3);
  EXPECT_EQ(focusable[0], form.cin);
  EXPECT_EQ(focusable[1], form.BitBtn1);
  EXPECT_EQ(focusable[2], form.BitBtn2);
}

TEST_P(Layout, ButtonsAreCloseAndTheDefaultOk) {
  Tfmain form(m);
  EXPECT_STREQ(form.BitBtn1->label(), "&Close");
  EXPECT_FALSE(form.BitBtn1->is_default());
  EXPECT_STREQ(form.BitBtn2->label(), "OK");
  EXPECT_TRUE(form.BitBtn2->is_default());
}

TEST_P(Layout, ResultWindowKeepsItsClientSizeAndTheMemoFillsIt) {
  Tfmain main_form(m);
  Tfwynik form(m);
  // The same numbers at both DPIs, unlike the main window, whose client area scales.
  EXPECT_EQ(Bounds(form), (Rect{335, 128, 262, 284}));
  EXPECT_STREQ(form.label(), "wynik szukania");
  EXPECT_EQ(Bounds(*form.wynik), (Rect{0, 0, 262, 284}));
  EXPECT_EQ(form.resizable(), form.wynik);
}

TEST_P(Layout, ResizingTheResultWindowResizesTheMemo) {
  Tfmain main_form(m);
  Tfwynik form(m);
  // The memo is the resizable child and starts out filling the window, so it takes up the whole
  // change: 138 more across and 216 more down.
  form.size(400, 500);
  EXPECT_EQ(Bounds(*form.wynik), (Rect{0, 0, 400, 500}));
}

INSTANTIATE_TEST_SUITE_P(Dpi, Layout, testing::Values(96, 144),
                         [](const testing::TestParamInfo<int>& info) {
                           // Names each run by its DPI, so a failure ends in /96 or /144 and not
                           // in an index.
                           return std::to_string(info.param);
                         });

}  // namespace
}  // namespace pitagoras::ui
