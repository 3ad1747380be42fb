// A push button drawn as a desktop button: a raised face, a dark frame when
// it is the default button (or has the focus), a dotted focus rectangle, and
// a caption whose "&" marks the underlined accelerator letter. Enter and
// Space click the focused button; the arrow keys move the focus on through
// the window's controls, wrapping.
#pragma once

#include <FL/Fl_Button.H>

#include <functional>
#include <optional>
#include <string>

#include "ui/platform/base/metrics.h"
#include "ui/platform/base/pictures.h"

namespace pitagoras::ui {

// A caption without its "&", and the index of the underlined letter.
struct Caption {
  std::string text;
  int accelerator = -1;
};
Caption ParseCaption(const char* caption);

class Button : public Fl_Button {
 public:
  // The caption is not copied.
  Button(const Metrics& metrics, Rect designed, const char* caption);

  // Clicks (mouse, Enter, Space, accelerator) call the handler.
  void on_click(std::function<void()> handler);
  void click();

  // The default button also takes Enter from controls that do not use it.
  void make_default() { default_ = true; }
  bool is_default() const { return default_; }

  // Drawn left of the caption, separated by 4 px, greyed while disabled.
  void set_glyph(Glyph glyph) { glyph_ = glyph; }

  int handle(int event) override;
  void draw() override;

 private:
  bool framed() const;
  void move_focus(int step);
  void draw_face(bool down);
  void draw_caption(bool down);

  bool default_ = false;
  int font_size_;
  std::optional<Glyph> glyph_;
  std::function<void()> on_click_;
};

}  // namespace pitagoras::ui
