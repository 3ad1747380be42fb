// Preloaded into the program, makes saving slow the same way on any
// machine: a write() to a regular file writes at most 64 KiB, after 10 ms.
// The program must carry on after such short writes.
#include <dlfcn.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t kMostBytes = 64 << 10;
constexpr long kWaitNs = 10'000'000;

using Write = ssize_t (*)(int, const void*, size_t);

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  static const auto real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
  struct stat about{};
  if (fstat(fd, &about) == 0 && S_ISREG(about.st_mode)) {
    const timespec wait{0, kWaitNs};
    nanosleep(&wait, nullptr);
    size = std::min(size, kMostBytes);
  }
  return real(fd, data, size);
}
