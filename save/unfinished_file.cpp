/*
 * Keeps a save's bytes in a file of its own until Publish renames it into place or Discard removes
 * it. Open prefers a file without a name; Publish must then link it under a random name first,
 * since a rename needs a name to start from. A name once taken is also registered in two globals,
 * where RemoveUnfinishedSave finds it. They have room for one file, so registering a second would
 * displace the first.
 */
#include "unfinished_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <random>
#include <utility>

namespace pitagoras {

namespace {

// The named file of the save in progress, for the signal handler: its
// folder (-1 for none) is set after its name and cleared before the name
// changes.
std::atomic<int> unfinished_folder{-1};
char unfinished_name[32];
static_assert(std::atomic<int>::is_always_lock_free);

void Register(int folder, const char* name) noexcept {
  std::snprintf(unfinished_name, sizeof unfinished_name, "%s", name);
  unfinished_folder.store(folder);
}

void Unregister() noexcept { unfinished_folder.store(-1); }

// Tries `make(name)` under new random names while the name is taken.
template <std::size_t size, typename Make>
int WithRandomName(char (&name)[size], Make make) {
  std::random_device random;
  for (;;) {
    std::snprintf(name, sizeof name, ".pitagoras-%08x", static_cast<unsigned>(random()));
    if (const int error = make(name); error != EEXIST) return error;
  }
}

// SIGTERM and SIGINT wait while the file takes its name: ended between the
// link and the rename, the program would leave the random name behind.
class TerminationSignalsBlocked {
 public:
  TerminationSignalsBlocked() {
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGTERM);
    sigaddset(&block, SIGINT);
    pthread_sigmask(SIG_BLOCK, &block, &before_);
  }
  // Restoring the earlier mask, rather than unblocking, keeps signals blocked that the caller had
  // blocked.
  ~TerminationSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  TerminationSignalsBlocked(const TerminationSignalsBlocked&) = delete;
  TerminationSignalsBlocked& operator=(const TerminationSignalsBlocked&) = delete;

 private:
  sigset_t before_;
};

}  // namespace

void RemoveUnfinishedSave() noexcept {
  const int folder = unfinished_folder.exchange(-1);
  if (folder >= 0) unlinkat(folder, unfinished_name, 0);
}

// The globals hold copies of the folder number and the name, not a pointer to the object, so a
// move needs no new registration.
UnfinishedFile::UnfinishedFile(UnfinishedFile&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      fd_(std::exchange(other.fd_, -1)),
      named_(std::exchange(other.named_, false)) {
  std::copy(std::begin(other.name_), std::end(other.name_), name_);
}

UnfinishedFile& UnfinishedFile::operator=(UnfinishedFile&& other) noexcept {
  if (this != &other) {
    Discard();
    folder_ = std::exchange(other.folder_, -1);
    fd_ = std::exchange(other.fd_, -1);
    named_ = std::exchange(other.named_, false);
    std::copy(std::begin(other.name_), std::end(other.name_), name_);
  }
  return *this;
}

int UnfinishedFile::Open(int folder) {
  Discard();
  fd_ = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd_ >= 0) {
    folder_ = folder;
    return 0;
  }
  // These errors are taken to mean that unnamed files are not supported: a kernel that does not
  // know the flag sees a folder opened for writing and answers EISDIR.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return OpenNamed(folder);
  return errno;
}

int UnfinishedFile::OpenNamed(int folder) {
  Discard();
  const int error = WithRandomName(name_, [&](const char* name) {
    fd_ = openat(folder, name, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    return fd_ >= 0 ? 0 : errno;
  });
  if (error != 0) return error;
  folder_ = folder;
  named_ = true;
  Register(folder_, name_);
  return 0;
}

int UnfinishedFile::Publish(const char* name) {
  const TerminationSignalsBlocked blocked;
  if (!named_) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd_);
    const int error = WithRandomName(name_, [&](const char* random_name) {
      // AT_SYMLINK_FOLLOW links the open file that the /proc entry leads to, not the entry itself.
      return linkat(AT_FDCWD, path, folder_, random_name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    });
    if (error != 0) {
      Discard();
      return error;
    }
    named_ = true;
    Register(folder_, name_);
  }
  // The descriptor is given up before close, so that Discard does not close the same number again
  // if close fails.
  const int fd = std::exchange(fd_, -1);
  if (close(fd) != 0 || renameat(folder_, name_, folder_, name) != 0) {
    // Discard makes system calls that may change errno, so it is kept first.
    const int error = errno;
    Discard();
    return error;
  }
  // The rename used up the random name; with the state cleared, the destructor's Discard finds
  // nothing to remove.
  Unregister();
  named_ = false;
  folder_ = -1;
  return 0;
}

void UnfinishedFile::Discard() noexcept {
  if (fd_ >= 0) close(std::exchange(fd_, -1));
  if (named_) {
    unlinkat(folder_, name_, 0);
    Unregister();
    named_ = false;
  }
  // The folder is the caller's to close, so it is just forgotten here.
  folder_ = -1;
}

}  // namespace pitagoras
