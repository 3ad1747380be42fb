// Not built with the sanitizers: they reserve more address space than the
// limit set here.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <new>

#include "search/pitagoras.h"

namespace pitagoras {
namespace {

// Exits 0 when a search that runs out of memory leaves the list empty.
void SearchUnderAMemoryLimit() {
  ResultList list;
  list.append("old line");
  // Room for the program, far too little for the 550 MB listing.
  const rlimit limit{std::size_t{400} << 20, std::size_t{400} << 20};
  setrlimit(RLIMIT_AS, &limit);
  try {
    FindTriples(10'000'000, list);
  } catch (const std::bad_alloc&) {
    std::exit(list.empty() && list.byte_size() == 0 && list.piece_count() == 0 ? 0 : 1);
  }
  std::exit(2);
}

TEST(FindTriplesDeathTest, RunningOutOfMemoryLeavesTheListEmpty) {
  EXPECT_EXIT(SearchUnderAMemoryLimit(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pitagoras
