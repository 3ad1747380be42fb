// The busy cursor over every shown window, for as long as the object lives.
// Shown at once, as the event loop does not run while the program is busy.
#pragma once

namespace pitagoras::ui {

class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace pitagoras::ui
