#include "message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>

#include "button.h"
#include "ui/platform/base/pictures.h"
#include "ui/platform/base/program.h"
#include "ui/platform/base/window_role.h"
#include "ui/platform/x11/frame.h"
#include "ui/platform/x11/taskbar.h"
#include "ui/platform/x11/window_type.h"

namespace pitagoras::ui {

namespace {

// Text wrapped at the box's width, flush with its edges.
class Text : public Fl_Widget {
 public:
  Text(int x, int y, int w, int h, const char* text, int size)
      : Fl_Widget(x, y, w, h, text), size_(size) {}

  void draw() override {
    fl_font(kTextFont, size_);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(label(), x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP, 0, 0);
  }

 private:
  int size_;
};

class MessageBox : public Fl_Double_Window {
 public:
  MessageBox(std::string_view text, const Fl_RGB_Image* icon);

  int handle(int event) override;

 private:
  std::string text_;
  HasWindowRole role_{*this, WindowRole::kAlert};
};

MessageBox::MessageBox(std::string_view text, const Fl_RGB_Image* icon)
    : Fl_Double_Window(0, 0, ProgramTitle().c_str()), text_(text) {
  const Metrics& m = ProgramMetrics();
  const int margin = m.scale(12);
  const Rect button{0, 0, 75, 23};

  int sx, sy, sw, sh;
  Fl::screen_xywh(sx, sy, sw, sh);
  fl_font(kTextFont, m.font_size());
  int text_w = sw / 2, text_h = 0;
  fl_measure(text_.c_str(), text_w, text_h, 0);

  const int icon_w = icon ? icon->w() + margin : 0;
  const int body_h = std::max(text_h, icon ? icon->h() : 0);
  // Wide enough for the button, and for the caption beside the title bar's
  // icon and buttons.
  const int caption_w = static_cast<int>(fl_width(label())) + m.scale(96);
  const int width =
      std::max({2 * margin + icon_w + text_w, 2 * margin + m.scale(button.width), caption_w});
  const int height = margin + body_h + margin + m.scale(button.height) + margin;
  size(width, height);
  position(sx + (sw - width) / 2, sy + (sh - height) / 2);

  if (icon) {
    auto* picture = new Fl_Box(margin, margin, icon->w(), icon->h());
    picture->image(const_cast<Fl_RGB_Image*>(icon));
  }
  new Text(margin + icon_w, margin + (body_h - text_h) / 2, text_w, text_h, text_.c_str(),
           m.font_size());

  auto* ok = new Button(m, button, "OK");
  ok->position((width - ok->w()) / 2, height - margin - ok->h());
  ok->make_default();
  ok->on_click([this] { hide(); });
  end();

  callback([](Fl_Widget* w, void*) { w->hide(); });
  set_modal();
}

int MessageBox::handle(int event) {
  if ((event == FL_KEYBOARD || event == FL_SHORTCUT) &&
      (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) == FL_CTRL &&
      (Fl::event_key() == 'c' || Fl::event_key() == FL_Insert)) {
    Fl::copy(text_.data(), static_cast<int>(text_.size()), 1);
    return 1;
  }
  return Fl_Double_Window::handle(event);
}

void Show(std::string_view text, const Fl_RGB_Image* icon) {
  MessageBox box(text, icon);
  {
    const WindowTypeAtCreation dialog(box, WindowType::kDialog);
    box.show();
  }
  KeepOffTaskbar(box);
  int sx, sy, sw, sh;
  Fl::screen_xywh(sx, sy, sw, sh);
  const FrameExtents frame = WaitForFrame(box);
  const int outer_w = frame.left + box.w() + frame.right;
  const int outer_h = frame.top + box.h() + frame.bottom;
  box.position(sx + (sw - outer_w) / 2 + frame.left, sy + (sh - outer_h) / 2 + frame.top);
  while (box.shown()) WaitForEvents();
}

}  // namespace

void ShowMessage(std::string_view text) { Show(text, nullptr); }

void ShowError(std::string_view text) { Show(text, &StopSign()); }

}  // namespace pitagoras::ui
