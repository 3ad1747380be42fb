/*
 * Builds a modal window sized to its wrapped text, optional icon and buttons, and runs it to an
 * answer. Show() puts the box on the screen, then handles events in a nested loop until the box is
 * hidden. A button click stores its index and hides the box; Esc and the close box only hide it,
 * so the answer stays the default button set at construction.
 */
#include "message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>
#include <vector>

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

// A box's buttons, from the left; the default is also the answer to Esc
// and the close box.
struct Buttons {
  // The order sets both the place on screen and the index that Show() returns.
  std::vector<const char*> captions;
  std::size_t default_button;
};

class MessageBox : public Fl_Double_Window {
 public:
  MessageBox(std::string_view text, const Fl_RGB_Image* icon, const Buttons& buttons);

  int handle(int event) override;
  // The button clicked, by its index.
  std::size_t answer() const { return answer_; }

 private:
  // The Text child keeps a pointer into this copy, so it must not change while the box lives.
  std::string text_;
  std::size_t answer_;
  HasWindowRole role_{*this, WindowRole::kAlert};
};

MessageBox::MessageBox(std::string_view text, const Fl_RGB_Image* icon, const Buttons& buttons)
    : Fl_Double_Window(0, 0, ProgramTitle().c_str()), text_(text), answer_(buttons.default_button) {
  const Metrics& m = ProgramMetrics();
  const int margin = m.scale(12);
  const int gap = m.scale(8);
  const Rect button{0, 0, 75, 23};
  const int count = static_cast<int>(buttons.captions.size());
  const int buttons_w = count * m.scale(button.width) + (count - 1) * gap;

  int sx, sy, sw, sh;
  Fl::screen_xywh(sx, sy, sw, sh);
  fl_font(kTextFont, m.font_size());
  // fl_measure() takes text_w as the limit to wrap at and gives back the width used, so a short
  // text makes a narrower box. Font and symbol setting must match Text::draw(), or the lines would
  // break elsewhere than measured.
  int text_w = sw / 2, text_h = 0;
  fl_measure(text_.c_str(), text_w, text_h, 0);

  const int icon_w = icon ? icon->w() + margin : 0;
  const int body_h = std::max(text_h, icon ? icon->h() : 0);
  // Wide enough for the buttons, and for the caption beside the title bar's
  // icon and buttons.
  const int caption_w = static_cast<int>(fl_width(label())) + m.scale(96);
  // At a scale of 1, two buttons take 2 * 75 + 8 = 158. With a text 100 wide, no icon and a
  // caption_w of 156, the width is the largest of 124, 182 and 156, so 182, and the first button
  // starts at 182 - 12 - 158 = 12.
  const int width = std::max({2 * margin + icon_w + text_w, 2 * margin + buttons_w, caption_w});
  const int height = margin + body_h + margin + m.scale(button.height) + margin;
  size(width, height);
  position(sx + (sw - width) / 2, sy + (sh - height) / 2);

  if (icon) {
    auto* picture = new Fl_Box(margin, margin, icon->w(), icon->h());
    picture->image(const_cast<Fl_RGB_Image*>(icon));
  }
  new Text(margin + icon_w, margin + (body_h - text_h) / 2, text_w, text_h, text_.c_str(),
           m.font_size());

  // One button is centred; more are set to the right, as GTK sets them.
  int left = count == 1 ? (width - buttons_w) / 2 : width - margin - buttons_w;
  for (std::size_t i = 0; i < buttons.captions.size(); ++i) {
    auto* b = new Button(m, button, buttons.captions[i]);
    b->position(left, height - margin - b->h());
    left += b->w() + gap;
    if (i == buttons.default_button) b->make_default();
    b->on_click([this, i] {
      answer_ = i;
      hide();
    });
  }
  end();

  callback([](Fl_Widget* w, void*) { w->hide(); });
  set_modal();
}

int MessageBox::handle(int event) {
  // Shift and the lock keys are not in the mask, so the copy also works with Caps Lock on.
  if ((event == FL_KEYBOARD || event == FL_SHORTCUT) &&
      (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) == FL_CTRL &&
      (Fl::event_key() == 'c' || Fl::event_key() == FL_Insert)) {
    Fl::copy(text_.data(), static_cast<int>(text_.size()), 1);
    return 1;
  }
  return Fl_Double_Window::handle(event);
}

std::size_t Show(std::string_view text, const Fl_RGB_Image* icon, const Buttons& buttons) {
  MessageBox box(text, icon, buttons);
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
  // A window's position is that of its inside, so the frame's left and top are added back. On a
  // screen 1000 wide at 0, a box of 182 with 1 on each side goes to (1000 - 184) / 2 + 1 = 409.
  box.position(sx + (sw - outer_w) / 2 + frame.left, sy + (sh - outer_h) / 2 + frame.top);
  while (box.shown()) WaitForEvents();
  return box.answer();
}

const Buttons kOk{{"OK"}, 0};

}  // namespace

void ShowMessage(std::string_view text) { Show(text, nullptr, kOk); }

void ShowError(std::string_view text) { Show(text, &StopSign(), kOk); }

// Index 1 is "Tak"; a dismissed box gives the default 0, which counts as "Nie".
bool AskYesNo(std::string_view text) { return Show(text, nullptr, {{"Nie", "Tak"}, 0}) == 1; }

}  // namespace pitagoras::ui
