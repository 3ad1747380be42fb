#include "display.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "x_display.h"

namespace pitagoras::ui {

namespace {

// In place of the toolkit's message, which names no display when DISPLAY
// is unset.
[[noreturn]] void NoDisplay(const char*, ...) {
  const char* name = std::getenv("DISPLAY");
  const std::string program = ProgramName();
  if (name && *name)
    std::fprintf(stderr, "%s: cannot open the X display \"%s\"\n", program.c_str(), name);
  else
    std::fprintf(stderr, "%s: cannot open the X display (DISPLAY is not set)\n", program.c_str());
  std::exit(1);
}

}  // namespace

std::string ProgramName() {
  return std::filesystem::read_symlink("/proc/self/exe").filename().string();
}

void OpenDisplay() {
  const auto fatal = Fl::fatal;
  Fl::fatal = NoDisplay;
  fl_open_display();
  Fl::fatal = fatal;
  Atoms();
}

}  // namespace pitagoras::ui
