/*
 * Draws and drives a push button on top of Fl_Button, which keeps the pressed state and handles
 * the mouse. Clicks from FLTK and from Enter meet in the widget callback, which calls on_click_.
 * draw() paints the face, then the caption, then the focus rectangle. framed() decides from FLTK's
 * current focus whether this button shows the dark frame, so a focus change redraws the whole
 * window and not just one button.
 */
#include "button.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "ui/platform/base/colours.h"

namespace pitagoras::ui {

namespace {

constexpr int kGlyphSpacing = 4;

bool NoModifiers() { return !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)); }

// The first two lines stop a pixel short, leaving the top right and bottom left corners to the
// second colour.
void Bevel(int x, int y, int w, int h, Fl_Color top_left, Fl_Color bottom_right) {
  fl_color(top_left);
  fl_xyline(x, y, x + w - 2);
  fl_yxline(x, y, y + h - 2);
  fl_color(bottom_right);
  fl_xyline(x, y + h - 1, x + w - 1);
  fl_yxline(x + w - 1, y, y + h - 1);
}

}  // namespace

// "Save && E&xit" becomes "Save & Exit" with accelerator 8. A doubled & stands for itself, a
// single one at the end is kept, and the last mark wins.
Caption ParseCaption(const char* caption) {
  Caption out;
  for (const char* p = caption; *p; ++p) {
    if (*p == '&' && p[1]) {
      ++p;
      if (*p != '&') out.accelerator = static_cast<int>(out.text.size());
    }
    out.text += *p;
  }
  return out;
}

Button::Button(const Metrics& metrics, Rect designed, const char* caption)
    : Fl_Button(metrics.scale(designed).left, metrics.scale(designed).top,
                metrics.scale(designed).width, metrics.scale(designed).height, caption),
      font_size_(metrics.font_size()) {
  labelfont(kTextFont);
  labelsize(font_size_);
  callback([](Fl_Widget* w, void*) {
    auto* button = static_cast<Button*>(w);
    if (button->on_click_) button->on_click_();
  });
}

void Button::on_click(std::function<void()> handler) { on_click_ = std::move(handler); }

void Button::click() { do_callback(); }

// The default button gives up its frame while another Button has the focus; with the focus on
// another kind of control or nowhere, the cast yields null and the frame stays.
bool Button::framed() const {
  if (Fl::focus() == this) return true;
  return default_ && !dynamic_cast<const Button*>(Fl::focus());
}

void Button::move_focus(int step) {
  Fl_Group* group = parent();
  const int n = group->children();
  const int here = group->find(this);
  for (int i = 1; i < n; ++i) {
    // Adding n brings a negative remainder back into range: from child 0 of 5, step -1 gives 4.
    // Children that refuse the focus are passed over, and i < n stops short of this button.
    Fl_Widget* next = group->child(((here + step * i) % n + n) % n);
    if (next->take_focus()) return;
  }
}

int Button::handle(int event) {
  switch (event) {
    case FL_FOCUS:
    case FL_UNFOCUS:
      // The default frame moves between buttons with the focus.
      if (window()) window()->redraw();
      return Fl_Button::handle(event);
    case FL_KEYBOARD:
      if (Fl::focus() != this) break;
      switch (Fl::event_key()) {
        case FL_Enter:
        case FL_KP_Enter:
          // Enter with a modifier is reported as unused, which leaves it to other handlers.
          if (!NoModifiers()) return 0;
          click();
          return 1;
        case FL_Right:
        case FL_Down:
          move_focus(+1);
          return 1;
        case FL_Left:
        case FL_Up:
          move_focus(-1);
          return 1;
      }
      break;
  }
  return Fl_Button::handle(event);
}

// Raised by a bevel, or outlined in the text colour where the palette has
// frames; the default or focused button is framed in the text colour too.
void Button::draw_face(bool down) {
  int x = this->x(), y = this->y(), w = this->w(), h = this->h();
  fl_color(FL_BACKGROUND_COLOR);
  fl_rectf(x, y, w, h);
  if (framed()) {
    fl_color(FL_FOREGROUND_COLOR);
    fl_rect(x, y, w, h);
    x += 1, y += 1, w -= 2, h -= 2;
  }
  if (CurrentPalette().frames) {
    fl_color(FL_FOREGROUND_COLOR);
    fl_rect(x, y, w, h);
  } else if (down) {
    fl_color(kShadowColor);
    fl_rect(x, y, w, h);
  } else {
    Bevel(x, y, w, h, kHighlightColor, kDarkShadowColor);
    Bevel(x + 1, y + 1, w - 2, h - 2, kLightColor, kShadowColor);
  }
}

void Button::draw_caption(bool down) {
  const Caption caption = ParseCaption(label() ? label() : "");
  fl_font(kTextFont, font_size_);
  const int text_width = static_cast<int>(fl_width(caption.text.c_str()) + 0.5);
  const Fl_RGB_Image* glyph = glyph_ ? &GlyphImage(*glyph_, active_r()) : nullptr;
  const int glyph_width = glyph ? glyph->w() + kGlyphSpacing : 0;
  const int shift = down ? 1 : 0;
  int left = x() + (w() - glyph_width - text_width) / 2 + shift;
  if (glyph) {
    const_cast<Fl_RGB_Image*>(glyph)->draw(left, y() + (h() - glyph->h()) / 2 + shift);
    left += glyph_width;
  }
  const int baseline = y() + (h() - fl_height()) / 2 + fl_height() - fl_descent() + shift;
  const auto text = [&](int dx, int dy) {
    fl_draw(caption.text.c_str(), left + dx, baseline + dy);
    if (caption.accelerator >= 0) {
      const std::string before = caption.text.substr(0, caption.accelerator);
      const int ux = left + dx + static_cast<int>(fl_width(before.c_str()) + 0.5);
      // Measures a single byte, so the marked letter must be ASCII.
      const int uw =
          static_cast<int>(fl_width(caption.text.c_str() + caption.accelerator, 1) + 0.5);
      fl_xyline(ux, baseline + dy + 1, ux + uw - 1);
    }
  };
  if (active_r()) {
    fl_color(FL_FOREGROUND_COLOR);
    text(0, 0);
    return;
  }
  if (!CurrentPalette().frames) {
    fl_color(kHighlightColor);
    // A light copy one pixel down and right, drawn first so that the grey text lies over it and
    // looks engraved.
    text(1, 1);
  }
  fl_color(kInactiveTextColor);
  text(0, 0);
}

void Button::draw() {
  const bool down = value();
  draw_face(down);
  draw_caption(down);
  if (Fl::focus() == this) {
    fl_color(FL_FOREGROUND_COLOR);
    fl_line_style(FL_DOT);
    fl_rect(x() + 4, y() + 4, w() - 8, h() - 8);
    // FLTK's line style outlasts this call; without the reset, later lines would be dotted too.
    fl_line_style(FL_SOLID);
  }
}

}  // namespace pitagoras::ui
