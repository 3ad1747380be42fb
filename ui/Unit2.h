// The result window: the result list, shown in the memo wynik.
#pragma once

#include "form.h"
#include "memo.h"
#include "result_list.h"

class Tfwynik : public pitagoras::ui::Form {
 public:
  explicit Tfwynik(const pitagoras::ui::Metrics& metrics);

  pitagoras::ResultList results;
  pitagoras::ui::Memo* wynik;
};

extern Tfwynik* fwynik;
