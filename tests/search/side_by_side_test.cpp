/*
 * Checks that both callables run whether or not a second thread can be started, and that an
 * exception from either reaches the caller. The way to start a thread is an argument, so the tests
 * can swap StartThread for one that fails. Results are read without locks right after
 * RunSideBySide returns, which relies on both parts being finished by then.
 */
#include "search/side_by_side.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace pitagoras {
namespace {

// Throws what std::thread itself throws when the system has no thread to give.
std::thread NoThread(std::function<void()>) {
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

TEST(RunSideBySide, RunsThereOnTheStartedThreadAndHereOnThisOne) {
  std::thread::id here_on, there_on;
  RunSideBySide([&] { here_on = std::this_thread::get_id(); },
                [&] { there_on = std::this_thread::get_id(); }, StartThread);
  EXPECT_EQ(here_on, std::this_thread::get_id());
  EXPECT_NE(there_on, std::this_thread::get_id());
  // A default id belongs to no thread; finding it here would mean the second callable never ran.
  EXPECT_NE(there_on, std::thread::id());
}

TEST(RunSideBySide, RunsBothHereOneAfterTheOtherWhenNoThreadCanBeHad) {
  std::vector<std::pair<std::string, std::thread::id>> ran;
  RunSideBySide([&] { ran.emplace_back("here", std::this_thread::get_id()); },
                [&] { ran.emplace_back("there", std::this_thread::get_id()); }, NoThread);
  const std::thread::id self = std::this_thread::get_id();
  EXPECT_EQ(ran, (decltype(ran){{"here", self}, {"there", self}}));
}

TEST(RunSideBySide, ThrowsHeresExceptionFirstThenTheres) {
  // When both throw, only "here" comes out, even if the other part failed earlier in time.
  const struct {
    bool here_throws, there_throws;
    const char* thrown;
  } cases[] = {{true, false, "here"}, {false, true, "there"}, {true, true, "here"}};
  for (const auto& c : cases)
    for (const ThreadStart& start : {ThreadStart(StartThread), ThreadStart(NoThread)}) {
      const auto part = [](bool throws, const char* name) {
        // Captured by value, because the returned lambda outlives the parameters of part.
        return [=] {
          if (throws) throw std::runtime_error(name);
        };
      };
      try {
        RunSideBySide(part(c.here_throws, "here"), part(c.there_throws, "there"), start);
        ADD_FAILURE() << "nothing thrown, " << c.thrown << " expected";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), c.thrown);
      }
    }
}

}  // namespace
}  // namespace pitagoras
