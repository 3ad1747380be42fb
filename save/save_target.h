// Where a save puts its file: the target with its symlinks followed to the
// real file (a dangling link names the file to create), the real file's
// folder held open, and the file it replaces, each checked before anything
// is written.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace pitagoras {

class SaveTarget {
 public:
  // The place for `path`, or why nothing may be saved there (an errno value
  // or kNotRegularFile): no folder, a folder that may not be written to, a
  // folder or another file that is not regular in the target's place, or a
  // target whose mode lets nobody write to it, as root too.
  static std::variant<SaveTarget, int> Check(const std::string& path);

  SaveTarget(SaveTarget&& other) noexcept;
  SaveTarget& operator=(SaveTarget&& other) noexcept;
  ~SaveTarget();

  // The real file's folder, open.
  int folder() const noexcept { return folder_; }
  // The real file's name in it.
  const std::string& name() const noexcept { return name_; }
  // The file the save replaces, if there is one.
  const std::optional<struct stat>& replaced() const noexcept { return replaced_; }

 private:
  SaveTarget(int folder, std::string name, std::optional<struct stat> replaced)
      : folder_(folder), name_(std::move(name)), replaced_(replaced) {}

  int folder_ = -1;
  std::string name_;
  std::optional<struct stat> replaced_;
};

}  // namespace pitagoras
