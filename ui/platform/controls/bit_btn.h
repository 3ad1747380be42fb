// A button of one of the standard kinds, with the kind's caption and glyph.
// OK is the window's default button; Close closes its window when clicked.
#pragma once

#include "button.h"

namespace pitagoras::ui {

class BitBtn : public Button {
 public:
  enum class Kind { kOk, kClose };

  BitBtn(const Metrics& metrics, Rect designed, Kind kind);
};

}  // namespace pitagoras::ui
