// What every window needs of the running program, whichever window it is:
// the program's title, the metrics of its screen, and the wait for events
// that every event loop runs. The application sets them at its start, with
// the way to show an error, so that nothing here calls back up to it.
#pragma once

#include <string>
#include <string_view>

#include "metrics.h"

namespace pitagoras::ui {

// Shows the text of an error that a handler threw; the text ends with a
// full stop.
using ErrorShower = void (*)(std::string_view text);

// Called by the application before it makes a window.
void SetProgram(std::string title, const Metrics& metrics, ErrorShower show_error);

const std::string& ProgramTitle();
const Metrics& ProgramMetrics();

// Waits for events and handles them. An exception that leaves a handler is
// shown by the error shower, and the program goes on.
void WaitForEvents();
// The same, waiting at most `seconds`: for a task on another thread, whose
// end the loop looks for in between.
void WaitForEvents(double seconds);

}  // namespace pitagoras::ui
