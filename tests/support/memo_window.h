// A memo in a shown window on the test display, with the program's font,
// and the means to work it as a person would: keys, clicks and reading the
// clipboard back through another X client.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/x.H>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "store/result_list.h"
#include "ui/platform/base/metrics.h"
#include "ui/platform/controls/memo.h"

extern char** environ;

namespace pitagoras::ui {

inline constexpr int kTextSize = 11;

inline void Fill(ResultList& list, std::initializer_list<std::string_view> lines) {
  list.clear();
  for (const std::string_view line : lines) list.append(line);
}

// Waits until the window manager has framed a shown window and the server
// shows it: as long as that takes on a busy machine; only a broken window
// manager takes two minutes. What is drawn before then may be lost, and a
// window that goes away while openbox is still taking it on leaves openbox
// holding it for good, so that a later window of the same id, in the next
// test's process, is never shown.
inline void WaitUntilFramed(Fl_Window& window) {
  const auto framed = [&window] {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(fl_display, fl_xid(&window), &root, &parent, &children, &count);
    XFree(children);
    XWindowAttributes attributes{};
    XGetWindowAttributes(fl_display, fl_xid(&window), &attributes);
    return parent != root && attributes.map_state == IsViewable;
  };
  for (int i = 0; i < 6000 && !framed(); ++i) Fl::wait(0.02);
}

// The memo as large as in the result window at 96 DPI.
inline constexpr int kMemoWidth = 262;
inline constexpr int kMemoHeight = 284;

class MemoWindow {
 public:
  explicit MemoWindow(const ResultList& list, int font_size = kTextSize)
      : window_(std::make_unique<Fl_Double_Window>(40, 40, kMemoWidth, kMemoHeight, "memo")) {
    SetUpTextFont();
    // The real pointer, wherever an earlier test left it, would send the
    // window crossing and motion events that move the simulated one.
    const Window root = RootWindow(fl_display, fl_screen);
    XWarpPointer(fl_display, None, root, 0, 0, 0, 0, DisplayWidth(fl_display, fl_screen) - 1,
                 DisplayHeight(fl_display, fl_screen) - 1);
    memo_ = new Memo(0, 0, kMemoWidth, kMemoHeight, list);
    memo_->text_font(kTextFont, font_size);
    window_->resizable(memo_);
    window_->end();
    memo_->reset_view();
    window_->show();
    Fl::focus(memo_);
    Fl::flush();
    WaitUntilFramed(*window_);
  }

  Memo& memo() { return *memo_; }
  Fl_Window& window() { return *window_; }

  void resize(int w, int h) {
    window_->size(w, h);
    Fl::flush();
  }

  // A key as it arrives with the given shift state (FL_SHIFT, FL_CTRL).
  void press(int key, int state = 0) {
    Fl::e_keysym = key;
    Fl::e_state = state;
    Fl::e_length = 0;
    Fl::e_text = empty_;
    memo_->handle(FL_KEYBOARD);
    Fl::flush();
  }

  // A mouse button pressed at (x, y) of the window, moved to (to_x, to_y)
  // and released there; clicks as for click().
  void drag(int x, int y, int to_x, int to_y, int state = 0, int clicks = 0) {
    push(x, y, state, clicks);
    Fl::e_x = to_x;
    Fl::e_y = to_y;
    memo_->handle(FL_DRAG);
    release(state);
  }

  // A click at (x, y); clicks 1 makes it the second click of a double
  // click, 2 the third of a triple click.
  void click(int x, int y, int state = 0, int clicks = 0) {
    push(x, y, state, clicks);
    release(state);
  }

 private:
  void push(int x, int y, int state, int clicks) {
    Fl::e_state = state | FL_BUTTON1;
    Fl::e_clicks = clicks;
    Fl::e_x = x;
    Fl::e_y = y;
    memo_->handle(FL_PUSH);
    Fl::pushed(memo_);
  }

  void release(int state) {
    Fl::e_state = state;
    memo_->handle(FL_RELEASE);
    Fl::pushed(nullptr);
    Fl::flush();
  }

  std::unique_ptr<Fl_Double_Window> window_;
  Memo* memo_;
  char empty_[1] = {0};
};

// Reads a selection (CLIPBOARD unless told) with xclip, another X client,
// while this process's event loop serves it.
class ClipboardReader {
 public:
  explicit ClipboardReader(const char* selection = "clipboard") {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>("xclip"), const_cast<char*>("-selection"),
                    const_cast<char*>(selection), const_cast<char*>("-o"), nullptr};
    const int spawned = posix_spawnp(&child_, "xclip", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      return;
    }
    fd_ = out[0];
    fcntl(fd_, F_SETPIPE_SZ, 1 << 20);
    Fl::add_fd(fd_, FL_READ, take_output, this);
  }
  ClipboardReader(const ClipboardReader&) = delete;
  ClipboardReader& operator=(const ClipboardReader&) = delete;

  // All that xclip printed, once it has ended.
  std::string text() {
    if (fd_ < 0) return "<xclip did not start>";
    while (!done_) Fl::wait(1.0);
    close(fd_);
    fd_ = -1;
    int status = 0;
    waitpid(child_, &status, 0);
    return std::move(text_);
  }

 private:
  static void take_output(int fd, void* reader) {
    auto& self = *static_cast<ClipboardReader*>(reader);
    static char buffer[1 << 20];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      self.text_.append(buffer, static_cast<std::size_t>(n));
    } else {
      Fl::remove_fd(fd);
      self.done_ = true;
    }
  }

  pid_t child_ = 0;
  int fd_ = -1;
  bool done_ = false;
  std::string text_;
};

inline std::string ReadClipboard() { return ClipboardReader().text(); }
inline std::string ReadPrimary() { return ClipboardReader("primary").text(); }

}  // namespace pitagoras::ui
