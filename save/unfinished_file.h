// The new file of a save while it is written. It lies in the folder of the
// file it will replace, so that a rename puts it there whole. Unnamed
// (O_TMPFILE) where the file system allows, so that a program ended
// mid-save leaves nothing behind; elsewhere under a short random name,
// which the program's signal handler removes (RemoveUnfinishedSave).
#pragma once

#include <cstddef>

namespace pitagoras {

class UnfinishedFile {
 public:
  UnfinishedFile() = default;
  UnfinishedFile(UnfinishedFile&& other) noexcept;
  UnfinishedFile& operator=(UnfinishedFile&& other) noexcept;
  ~UnfinishedFile() { Discard(); }

  // Opens a new unnamed file in `folder`, an open folder that stays open
  // while the file is in use, or a named one where the file system has no
  // unnamed files. Mode 0666 less the umask. Returns 0 or the errno.
  int Open(int folder);
  // Opens a new file under a short random name in `folder`.
  int OpenNamed(int folder);

  int fd() const noexcept { return fd_; }

  // Closes the file and renames it to `name` in its folder, over whatever
  // had that name. Returns 0 or the errno; on failure the file is removed.
  int Publish(const char* name);

  // Closes the file and removes it; does nothing for none.
  void Discard() noexcept;

 private:
  // ".pitagoras-" and eight hex digits: short, so that any target name fits.
  static constexpr std::size_t kNameSize = 20;

  int folder_ = -1;
  int fd_ = -1;
  bool named_ = false;
  char name_[kNameSize]{};
};

// Removes the named file of the save in progress, if there is one. Safe in
// a signal handler. The program saves one listing at a time.
void RemoveUnfinishedSave() noexcept;

}  // namespace pitagoras
