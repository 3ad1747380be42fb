// The application object: the title, the icon, the look shared by all
// windows, the forms it owns, and the event loop that runs until the main
// window closes, and then hands what was copied to a clipboard manager, if
// one runs. An exception that leaves an event handler is shown in an
// error box, and the program goes on. SIGTERM and SIGINT end it at once;
// so does the loss of the X server, with a line on standard error.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "draw/canvas.h"
#include "ui/platform/base/program.h"
#include "ui/platform/controls/form.h"

namespace pitagoras::ui {

// The title for an executable file: the name without its directory and
// without everything from its first "."; the first character as it is, the
// rest in lower case.
std::string ApplicationTitle(std::string_view file_name);

class Application {
 public:
  // Opens the display. The title comes from the running executable; the
  // windows' icon is given in one or more sizes, the largest first.
  explicit Application(std::span<const draw::Canvas> icons);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Creates a form the application owns until it ends.
  template <class T>
  void create_form(T*& form) {
    auto owned = std::make_unique<T>(ProgramMetrics());
    form = owned.get();
    forms_.push_back(std::move(owned));
  }

  // Shows the main window; returns when it has been closed and the
  // clipboard handed over.
  void run();

 private:
  std::vector<std::unique_ptr<Form>> forms_;
};

}  // namespace pitagoras::ui
