// A click on OK in the main window, on the test display: each modal window
// it opens is recorded with what it shows, and closed at once.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
// For Fl_X, whose wait_for_expose says whether a window's show still waits.
#define FL_INTERNALS
#include <FL/x.H>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "search/pitagoras.h"
#include "tests/support/list_text.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/platform/base/program.h"

namespace pitagoras::ui {
namespace {

// The text of a message box: its one widget with a caption that is no button.
std::string MessageText(const Fl_Window& box) {
  for (int i = 0; i < box.children(); ++i) {
    const Fl_Widget* w = box.child(i);
    if (w->label() && !dynamic_cast<const Fl_Button*>(w)) return w->label();
  }
  return "";
}

// "czas=<ms>ms" with the milliseconds in decimal.
bool IsTimeLine(std::string_view line) {
  if (!line.starts_with("czas=") || !line.ends_with("ms")) return false;
  const std::string_view ms = line.substr(5, line.size() - 7);
  return !ms.empty() &&
         std::all_of(ms.begin(), ms.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

class OkClick : public testing::Test {
 protected:
  OkClick() {
    SetProgram("pitagoras", metrics_,
               [](std::string_view text) { ADD_FAILURE() << "error shown: " << text; });
    main_.show_results_in(results_window_);
    results().append("earlier result");
    Fl::add_check(RecordAndClose, this);
  }
  ~OkClick() override { Fl::remove_check(RecordAndClose, this); }

  // What each modal window showed: "message <text>" or "results <listing>".
  std::vector<std::string> click_with(const char* typed) {
    main_.cin->value(typed);
    main_.BitBtn2->click();
    return std::exchange(shown_, {});
  }

  ResultList& results() { return results_window_.results; }

 private:
  static void RecordAndClose(void* test) {
    auto& self = *static_cast<OkClick*>(test);
    Fl_Window* shown = Fl::modal();
    // Closed only once exposed: hidden before, it would leave its show
    // waiting for the exposure for good.
    if (!shown || !Fl_X::i(shown) || Fl_X::i(shown)->wait_for_expose) return;
    self.shown_.push_back(shown == &self.results_window_ ? "results " + ListText(self.results())
                                                         : "message " + MessageText(*shown));
    shown->hide();
  }

  Metrics metrics_{96};
  Tfmain main_{metrics_};
  Tfwynik results_window_{metrics_};
  std::vector<std::string> shown_;
};

TEST_F(OkClick, ABadLimitShowsItsMessageAndLeavesTheResultsAlone) {
  const struct {
    const char* typed;
    std::string_view message;
  } cases[] = {{"abc", kNotWholeNumber}, {"-1", kMustBePositive}, {"10000001", kTooLarge}};
  for (const auto& c : cases) {
    EXPECT_EQ(click_with(c.typed), std::vector<std::string>{"message " + std::string(c.message)})
        << c.typed;
    EXPECT_EQ(ListText(results()), "earlier result\n") << c.typed;
  }
}

// Shown once the list was cleared and filled: the triples, the summary and
// then the time line.
TEST_F(OkClick, AGoodLimitShowsTheTriplesTheSummaryAndTheTime) {
  const struct {
    const char* typed;
    std::string listing;
  } cases[] = {{"0", "c=0\tl.rozwiazan=0\n"},
               {" 12", "3\t4\t5\n6\t8\t10\nc=12\tl.rozwiazan=2\n"},
               {"$10", "3\t4\t5\n6\t8\t10\n5\t12\t13\n9\t12\t15\nc=16\tl.rozwiazan=4\n"}};
  for (const auto& c : cases) {
    const std::vector<std::string> shown = click_with(c.typed);
    ASSERT_EQ(shown.size(), 1u) << c.typed;
    const std::string expected = "results " + c.listing;
    ASSERT_TRUE(shown[0].starts_with(expected)) << c.typed << ": " << shown[0];
    const std::string_view time = std::string_view(shown[0]).substr(expected.size());
    EXPECT_TRUE(time.ends_with('\n') && IsTimeLine(time.substr(0, time.size() - 1))) << time;
    EXPECT_EQ("results " + ListText(results()), shown[0]) << c.typed;
  }
}

}  // namespace
}  // namespace pitagoras::ui
