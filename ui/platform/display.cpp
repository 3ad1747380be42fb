#include "display.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>

#include "x_display.h"

namespace pitagoras::ui {

namespace {

// In place of the toolkit's message, which names no display when DISPLAY
// is unset.
[[noreturn]] void NoDisplay(const char*, ...) {
  const char* name = std::getenv("DISPLAY");
  if (name && *name)
    std::fprintf(stderr, "pitagoras: cannot open the X display \"%s\"\n", name);
  else
    std::fputs("pitagoras: cannot open the X display (DISPLAY is not set)\n", stderr);
  std::exit(1);
}

}  // namespace

void OpenDisplay() {
  const auto fatal = Fl::fatal;
  Fl::fatal = NoDisplay;
  fl_open_display();
  Fl::fatal = fatal;
  Atoms();
}

}  // namespace pitagoras::ui
