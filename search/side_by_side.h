// Work split in two parts that run at the same time on two threads.
#pragma once

#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

namespace pitagoras {

// Starts a thread that runs f, or throws std::system_error when no thread
// can be had. The search starts its second thread with StartThread; tests
// pass starts that fail or that run f at a point of their choosing.
using ThreadStart = std::function<std::thread(std::function<void()>)>;

inline std::thread StartThread(std::function<void()> f) { return std::thread(std::move(f)); }

// Runs here() on this thread and there() on a thread from `start`, and
// returns when both are done; when no thread can be had, both run here, one
// after the other. An exception from either is thrown here once both have
// ended, here()'s first.
template <class Here, class There>
void RunSideBySide(Here here, There there, const ThreadStart& start) {
  std::exception_ptr failed;
  std::thread other;
  try {
    other = start([&] {
      try {
        there();
      } catch (...) {
        failed = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    here();
    there();
    return;
  }
  try {
    here();
  } catch (...) {
    other.join();
    throw;
  }
  other.join();
  if (failed) std::rethrow_exception(failed);
}

}  // namespace pitagoras
