// The result window: the result list, shown in the memo wynik, found in
// (listing_find.h) and saved to a file (listing_save_as.h).
#pragma once

#include <cstdint>
#include <memory>

#include "listing_find.h"
#include "listing_save_as.h"
#include "store/result_list.h"
#include "ui/platform/controls/form.h"
#include "ui/platform/controls/memo.h"

class Tfwynik : public pitagoras::ui::Form {
 public:
  explicit Tfwynik(const pitagoras::ui::Metrics& metrics);

  pitagoras::ResultList results;
  // What the results were searched up to.
  std::uint32_t limit = 0;
  pitagoras::ui::Memo* wynik;

 private:
  std::unique_ptr<ListingSaveAs> save_as_;
  std::unique_ptr<ListingFind> find_;
};

extern Tfwynik* fwynik;
