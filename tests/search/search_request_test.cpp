#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "search/pitagoras.h"
#include "tests/support/list_text.h"

namespace pitagoras {
namespace {

// Stands in for the windows, recording what the request asks of them; its
// search writes the list that its clear and append act on.
class FakeView : public SearchView {
 public:
  FakeView(std::string text, ResultList& results) : text_(std::move(text)), results_(results) {}

  std::string limit_text() override {
    calls.push_back("text");
    return text_;
  }
  void show_message(std::string_view text) override {
    calls.push_back("message " + std::string(text));
  }
  void clear_results() override {
    calls.push_back("clear");
    results_.clear();
  }
  void append_result(std::string_view line) override {
    calls.push_back("append");
    results_.append(line);
  }
  void show_results() override {
    calls.push_back("show");
    shown = ListText(results_);
  }

  void request() {
    RunSearchRequest(*this, [this](std::uint32_t limit) { FindTriples(limit, results_); });
  }

  std::vector<std::string> calls;
  std::string shown;

 private:
  std::string text_;
  ResultList& results_;
};

// "czas=<ms>ms" with the milliseconds in decimal.
bool IsTimeLine(std::string_view line) {
  if (!line.starts_with("czas=") || !line.ends_with("ms")) return false;
  const std::string_view ms = line.substr(5, line.size() - 7);
  return !ms.empty() &&
         std::all_of(ms.begin(), ms.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

struct Refusal {
  std::string text;
  std::string_view message;
};

std::ostream& operator<<(std::ostream& os, const Refusal& r) { return os << '"' << r.text << '"'; }

class RefusedRequestTest : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedRequestTest, ShowsTheMessageAndLeavesTheResultsAlone) {
  ResultList results;
  results.append("earlier result");
  FakeView view(GetParam().text, results);
  view.request();
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"text", "message " + std::string(GetParam().message)}));
  EXPECT_EQ(ListText(results), "earlier result\n");
}

INSTANTIATE_TEST_SUITE_P(
    BadLimits, RefusedRequestTest,
    testing::Values(Refusal{"", kNotWholeNumber}, Refusal{"12 ", kNotWholeNumber},
                    Refusal{"1 2", kNotWholeNumber}, Refusal{"abc", kNotWholeNumber},
                    Refusal{"2147483648", kNotWholeNumber}, Refusal{"-1", kMustBePositive},
                    Refusal{"$FFFFFFFF", kMustBePositive}, Refusal{"-2147483648", kMustBePositive},
                    Refusal{"10000001", kTooLarge}, Refusal{"2147483647", kTooLarge},
                    Refusal{"$7FFFFFFF", kTooLarge}));

struct Accepted {
  std::string text;
  std::string summary;
  std::size_t lines;  // the triples, the summary and the time
};

std::ostream& operator<<(std::ostream& os, const Accepted& a) { return os << '"' << a.text << '"'; }

class AcceptedRequestTest : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedRequestTest, ListsTheTriplesThenSummaryAndTimeAndShowsThem) {
  ResultList results;
  results.append("earlier result");
  FakeView view(GetParam().text, results);
  view.request();
  EXPECT_EQ(view.calls, (std::vector<std::string>{"text", "clear", "append", "show"}));
  ASSERT_EQ(results.size(), GetParam().lines);
  EXPECT_EQ(results.line(results.size() - 2), GetParam().summary);
  EXPECT_TRUE(IsTimeLine(results.line(results.size() - 1)));
  EXPECT_EQ(view.shown, ListText(results));
  EXPECT_EQ(view.shown.find("earlier"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(GoodLimits, AcceptedRequestTest,
                         testing::Values(Accepted{"0", "c=0\tl.rozwiazan=0", 2},
                                         Accepted{" 12", "c=12\tl.rozwiazan=2", 4},
                                         Accepted{"+7", "c=7\tl.rozwiazan=1", 3},
                                         Accepted{"-0", "c=0\tl.rozwiazan=0", 2},
                                         Accepted{"$10", "c=16\tl.rozwiazan=4", 6},
                                         Accepted{"x10", "c=16\tl.rozwiazan=4", 6},
                                         Accepted{"0x10", "c=16\tl.rozwiazan=4", 6},
                                         Accepted{"100", "c=100\tl.rozwiazan=52", 54}));

TEST(SearchRequestTest, TheLargestLimitIsAccepted) {
  ResultList results;
  FakeView view("10000000", results);
  view.request();
  ASSERT_EQ(view.calls.back(), "show");
  EXPECT_EQ(results.line(results.size() - 2), "c=10000000\tl.rozwiazan=23471475");
  EXPECT_EQ(results.byte_size() - (results.line(results.size() - 1).size() + 1) -
                (results.line(results.size() - 2).size() + 1),
            549552601u);
}

}  // namespace
}  // namespace pitagoras
