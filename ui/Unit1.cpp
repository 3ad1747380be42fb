#include "Unit1.h"

#include <optional>
#include <string>

#include "Unit2.h"
#include "search/pitagoras.h"
#include "ui/platform/base/busy_cursor.h"
#include "ui/platform/controls/message_box.h"

using namespace pitagoras::ui;

Tfmain* fmain;

Tfmain::Tfmain(const Metrics& m)
    : Form(m, {192, 107, 187, 112}, "liczby pitagorejskie", Border::kSingle) {
  Label1 = new Label(m, 8, 8, 13, "Znajdz liczby a, b, c, takie ze:");
  Label2 = new Label(m, 40, 32, 13, "a^2 + b^2 = c^2");
  Label3 = new Label(m, 8, 56, 13, "dla c =1..");
  cin = new EditBox(m, {56, 52, 121, 21});
  Label3->focus_control(cin);
  BitBtn1 = new BitBtn(m, {8, 80, 75, 25}, BitBtn::Kind::kClose);
  BitBtn2 = new BitBtn(m, {104, 80, 75, 25}, BitBtn::Kind::kOk);
  BitBtn2->on_click([this] { BitBtn2Click(); });
  end();
}

void Tfmain::BitBtn2Click() {
  struct View : pitagoras::SearchView {
    explicit View(Tfmain& form) : form(form) {}
    std::string limit_text() override {
      return {form.cin->value(), static_cast<std::size_t>(form.cin->size())};
    }
    void show_message(std::string_view text) override { ShowMessage(text); }
    void clear_results() override {
      busy.emplace();
      form.results_window_->results.recycle();
    }
    void append_result(std::string_view line) override {
      form.results_window_->results.append(line);
    }
    void show_results() override {
      busy.reset();
      form.results_window_->wynik->reset_view();
      form.results_window_->show_modal();
    }
    Tfmain& form;
    std::optional<BusyCursor> busy;
  } view(*this);
  pitagoras::RunSearchRequest(view, [this](std::uint32_t limit) { FindTriples(limit); });
}

void Tfmain::FindTriples(std::uint32_t limit) {
  pitagoras::FindTriples(limit, results_window_->results);
}
