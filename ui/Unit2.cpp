/*
 * Builds the result window: a memo that fills it and shows results, and one group of commands,
 * saving first and then finding.
 */
#include "Unit2.h"

using namespace pitagoras::ui;

Tfwynik* fwynik;

Tfwynik::Tfwynik(const Metrics& m)
    : Form(m, {335, 128, 262, 284}, "wynik szukania", Border::kSizeable) {
  wynik = new Memo(0, 0, w(), h(), results);
  wynik->text_font(kTextFont, m.font_size());
  resizable(wynik);
  end();
  // Keeps references to results and limit, so it sees each new search without being told.
  save_as_ = std::make_unique<ListingSaveAs>(*this, results, limit);
  find_ = std::make_unique<ListingFind>(*wynik);
  auto own = save_as_->commands();
  for (auto& command : find_->commands()) own.push_back(std::move(command));
  commands().add_group(std::move(own));
}
