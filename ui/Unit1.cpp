/*
 * Reads the limit typed in the main window, searches up to it and shows the outcome in the result
 * window. The OK button runs BitBtn2Click, which fills that window's list directly and then opens
 * it as a modal window. show_results_in has to be called before that, as results_window_ starts
 * out null.
 */
#include "Unit1.h"

#include <chrono>
#include <string_view>
#include <variant>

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
  const std::string_view text(cin->value(), static_cast<std::size_t>(cin->size()));
  const pitagoras::LimitOrMessage limit = pitagoras::ReadLimit(text);
  if (const auto* message = std::get_if<std::string_view>(&limit)) {
    ShowMessage(*message);
    return;
  }
  {
    // Lives to the end of this block, so it is gone before the result window opens.
    const BusyCursor busy;
    // FindTriples appends to the list, so the last search's lines have to go first.
    results_window_->results.recycle();
    // Saving the list reads this number for the suggested file name.
    results_window_->limit = std::get<std::uint32_t>(limit);
    const auto start = std::chrono::steady_clock::now();
    FindTriples(std::get<std::uint32_t>(limit));
    const auto stop = std::chrono::steady_clock::now();
    results_window_->results.append(
        pitagoras::TimeLine(std::chrono::duration_cast<std::chrono::milliseconds>(stop - start)));
  }
  results_window_->wynik->reset_view();
  results_window_->show_modal();
}

void Tfmain::FindTriples(std::uint32_t limit) {
  pitagoras::FindTriples(limit, results_window_->results);
}
