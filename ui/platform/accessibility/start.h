// Offers the program to assistive technologies (screen readers) over the
// AT-SPI accessibility bus. Without a bus to reach, or with NO_AT_BRIDGE set
// in the environment, it does nothing and costs nothing.
#pragma once

#include <FL/Fl_Window.H>

#include <initializer_list>

namespace pitagoras::ui {

// Call once the display is open and the forms exist, before the main form
// is shown.
void StartAccessibility(const char* application_name, std::initializer_list<Fl_Window*> forms);

}  // namespace pitagoras::ui
