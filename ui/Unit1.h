// The main window: the limit, OK to search, Close to end the program.
#pragma once

#include <cstdint>

#include "ui/platform/controls/bit_btn.h"
#include "ui/platform/controls/edit_box.h"
#include "ui/platform/controls/form.h"
#include "ui/platform/controls/label.h"

class Tfwynik;

class Tfmain : public pitagoras::ui::Form {
 public:
  explicit Tfmain(const pitagoras::ui::Metrics& metrics);

  // The window that shows the results; searches write its list.
  void show_results_in(Tfwynik& results_window) { results_window_ = &results_window; }

  pitagoras::ui::Label* Label1;
  pitagoras::ui::Label* Label2;
  pitagoras::ui::Label* Label3;
  pitagoras::ui::EditBox* cin;
  pitagoras::ui::BitBtn* BitBtn1;
  pitagoras::ui::BitBtn* BitBtn2;

  void BitBtn2Click();
  // Appends the triples up to limit and the summary line to the results.
  void FindTriples(std::uint32_t limit);

 private:
  Tfwynik* results_window_ = nullptr;
};

extern Tfmain* fmain;
