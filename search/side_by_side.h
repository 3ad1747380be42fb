// Work split in two parts that run at the same time on two threads.
#pragma once

#include <exception>
#include <system_error>
#include <thread>

namespace pitagoras {

// Runs here() on this thread and there() on another, and returns when both
// are done; when no thread can be had, both run here, one after the other.
// An exception from either is thrown here once both have ended, here()'s
// first.
template <class Here, class There>
void RunSideBySide(Here here, There there) {
  std::exception_ptr failed;
  std::thread other;
  try {
    other = std::thread([&] {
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
