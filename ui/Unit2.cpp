#include "Unit2.h"

using namespace pitagoras::ui;

Tfwynik* fwynik;

Tfwynik::Tfwynik(const Metrics& m)
    : Form(m, {335, 128, 262, 284}, "wynik szukania", Border::kSizeable) {
  wynik = new Memo(0, 0, w(), h(), results);
  wynik->text_font(kTextFont, m.font_size());
  resizable(wynik);
  end();
  find_ = std::make_unique<ListingFind>(*wynik);
  commands().add_group(find_->commands());
}
