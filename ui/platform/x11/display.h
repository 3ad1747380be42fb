// The connection to the X display, opened once for the whole program.
#pragma once

#include <string>

namespace pitagoras::ui {

// The running executable's file name, which starts every line the program
// writes on standard error.
std::string ProgramName();

// Opens the display named by DISPLAY. Without one the program cannot do
// anything: it says so in one line on standard error and exits with status 1.
void OpenDisplay();

}  // namespace pitagoras::ui
