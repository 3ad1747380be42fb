// The result window: the result list, shown in the memo wynik, and found
// in (listing_find.h).
#pragma once

#include <memory>

#include "listing_find.h"
#include "store/result_list.h"
#include "ui/platform/controls/form.h"
#include "ui/platform/controls/memo.h"

class Tfwynik : public pitagoras::ui::Form {
 public:
  explicit Tfwynik(const pitagoras::ui::Metrics& metrics);

  pitagoras::ResultList results;
  pitagoras::ui::Memo* wynik;

 private:
  std::unique_ptr<ListingFind> find_;
};

extern Tfwynik* fwynik;
