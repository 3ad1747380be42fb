// A push button drawn as a desktop button: a raised face, a dark frame when
// it is the default button (or has the focus), a dotted focus rectangle, and
// a caption whose "&" marks the underlined accelerator letter. Enter and
// Space click the focused button; the arrow keys move the focus on through
// the window's controls, wrapping.
#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_RGB_Image.H>

#include <functional>
#include <string>

#include "metrics.h"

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

  // Drawn left of the caption, separated by 4 px: enabled and disabled look.
  void set_glyph(const Fl_RGB_Image* enabled, const Fl_RGB_Image* disabled);

  int handle(int event) override;
  void draw() override;

 private:
  bool framed() const;
  void move_focus(int step);

  bool default_ = false;
  int font_size_;
  const Fl_RGB_Image* glyph_ = nullptr;
  const Fl_RGB_Image* disabled_glyph_ = nullptr;
  std::function<void()> on_click_;
};

}  // namespace pitagoras::ui
