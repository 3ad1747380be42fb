// The wait for the portal's dialog, on the test display with the fake
// portal on a private bus: the window repaints meanwhile, takes no input,
// and takes it again once the answer is in.
#include "ui/platform/controls/portal_save_file.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <string>

#include "tests/support/memo_window.h"
#include "tests/support/private_bus.h"

namespace pitagoras::ui {
namespace {

class CountingWindow : public Fl_Window {
 public:
  CountingWindow() : Fl_Window(40, 40, 200, 100, "portal") {}
  int handle(int event) override {
    if (event == FL_PUSH || event == FL_KEYDOWN) ++input;
    return Fl_Window::handle(event);
  }
  void draw() override {
    ++draws;
    Fl_Window::draw();
  }
  int input = 0;
  int draws = 0;
};

// A click and a key press sent to the window by another X client, as the
// user would make them, then an exposure, which the window repaints after
// it has handled them.
void SendInputThenExpose(const Fl_Window& window) {
  Display* display = XOpenDisplay(nullptr);
  const Window id = fl_xid(&window);
  XEvent button{};
  button.xbutton = {ButtonPress, 0,           True, display, id, DefaultRootWindow(display),
                    None,        CurrentTime, 20,   20,      60, 60,
                    0,           Button1,     True};
  XSendEvent(display, id, False, ButtonPressMask, &button);
  button.xbutton.type = ButtonRelease;
  XSendEvent(display, id, False, ButtonReleaseMask, &button);
  XEvent key{};
  key.xkey = {KeyPress, 0,  True, display, id, DefaultRootWindow(display),      None, CurrentTime,
              20,       20, 60,   60,      0,  XKeysymToKeycode(display, XK_a), True};
  XSendEvent(display, id, False, KeyPressMask, &key);
  key.xkey.type = KeyRelease;
  XSendEvent(display, id, False, KeyReleaseMask, &key);
  XEvent expose{};
  expose.xexpose = {Expose, 0, True, display, id, 0, 0, 200, 100, 0};
  XSendEvent(display, id, False, ExposureMask, &expose);
  XCloseDisplay(display);
}

struct Wait {
  CountingWindow& window;
  FakePortal& portal;
  int draws_before_repaint = -1;  // once the sent exposure has come
  int input_while_waiting = -1;
};

// The sent exposure comes after the sent input: once it is here, the input
// has been handled.
int SeeSentExposure(void* event, void* data) {
  auto& wait = *static_cast<Wait*>(data);
  const XEvent& x = *static_cast<XEvent*>(event);
  if (x.type == Expose && x.xexpose.send_event && x.xexpose.window == fl_xid(&wait.window))
    wait.draws_before_repaint = wait.window.draws;
  return 0;
}

// Once the window has repainted after the input, the user answers.
void AnswerOnceRepainted(void* data) {
  auto& wait = *static_cast<Wait*>(data);
  if (wait.draws_before_repaint < 0 || wait.window.draws == wait.draws_before_repaint) return;
  Fl::remove_check(AnswerOnceRepainted, data);
  Fl::remove_system_handler(SeeSentExposure);
  wait.input_while_waiting = wait.window.input;
  wait.portal.Answer("chosen");
}

void SendInputWhileWaiting(void* data) {
  Fl::add_system_handler(SeeSentExposure, data);
  Fl::add_check(AnswerOnceRepainted, data);
  SendInputThenExpose(static_cast<Wait*>(data)->window);
}

int PassOn(int event, Fl_Window* window) { return Fl::handle_(event, window); }

TEST(AskPortalForSaveFile, TheWindowsRepaintButTakeNoInputUntilTheAnswer) {
  const PrivateBus bus;
  FakePortal portal("held");
  CountingWindow window;
  window.show();
  WaitUntilFramed(window);
  Fl::event_dispatch(PassOn);
  Wait wait{window, portal};
  Fl::add_timeout(0, SendInputWhileWaiting, &wait);
  const portal::SaveFileAnswer answer =
      AskPortalForSaveFile(window, "Zapisz jako", "wynik.txt", "");

  EXPECT_EQ(answer.kind, portal::SaveFileAnswer::Kind::kChosen);
  EXPECT_EQ(answer.path, "/tmp/\xC5\xBC\xC3\xB3\xC5\x82w x.txt");
  EXPECT_EQ(wait.input_while_waiting, 0);
  char parent[32];
  std::snprintf(parent, sizeof parent, "x11:%lx", fl_xid(&window));
  EXPECT_EQ(portal.NextCall().at("parent_window"), PortalArgument("s", parent));
  // The same input reaches the window again, through the dispatch that was
  // in place before.
  EXPECT_EQ(Fl::event_dispatch(), PassOn);
  SendInputThenExpose(window);
  for (int i = 0; i < 6000 && window.input < 2; ++i) Fl::wait(0.02);
  EXPECT_EQ(window.input, 2);
  Fl::event_dispatch(nullptr);
}

TEST(AskPortalForSaveFile, FallsBackWithoutAPortal) {
  const PrivateBus bus;
  CountingWindow window;
  window.show();
  WaitUntilFramed(window);
  EXPECT_EQ(AskPortalForSaveFile(window, "Zapisz jako", "wynik.txt", "").kind,
            portal::SaveFileAnswer::Kind::kFallBack);
}

}  // namespace
}  // namespace pitagoras::ui
