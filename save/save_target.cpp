/*
 * Resolves a path to the real file, opens that file's folder and looks at what already has its
 * name there. Once the folder is open, the checks go through its descriptor, so they concern the
 * same folder even if its path is renamed meanwhile. The first error found ends the check and is
 * returned as a number in the variant.
 */
#include "save_target.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "path_parts.h"
#include "save_failure.h"

namespace pitagoras {

namespace {

// The path with every symlink of the chain at its end followed.
std::variant<std::string, int> RealFile(std::string path) {
  for (int links = 0;; ++links) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) {
      // A missing file is a valid place for a new one. A missing folder gives ENOENT too, and
      // comes out when Check opens it.
      if (errno == ENOENT) return path;
      return errno;
    }
    if (!S_ISLNK(status.st_mode)) return path;
    if (links == 40) return ELOOP;  // the kernel's own limit
    char link[PATH_MAX];
    const ssize_t size = readlink(path.c_str(), link, sizeof link);
    if (size < 0) return errno;
    // readlink cuts a long text without an error, so a full buffer may hold only part of it.
    if (static_cast<std::size_t>(size) == sizeof link) return ENAMETOOLONG;
    const std::string target(link, static_cast<std::size_t>(size));
    // A relative link counts from the link's own folder: /a/b pointing to c gives /a/c.
    path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
  }
}

// Root passes every access check and rename would replace any file, so for
// root the write bits decide: a file made read-only is left alone.
int MayReplace(int folder, const std::string& name, const struct stat& status) {
  if (geteuid() == 0) return (status.st_mode & 0222) != 0 ? 0 : EACCES;
  return faccessat(folder, name.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

}  // namespace

std::variant<SaveTarget, int> SaveTarget::Check(const std::string& path) {
  if (path.empty()) return ENOENT;
  auto real = RealFile(path);
  if (const int* error = std::get_if<int>(&real)) return *error;
  const std::string& file = std::get<std::string>(real);
  std::string name = NameOf(file);
  if (name.empty() || name == "." || name == "..") return EISDIR;

  const int folder = open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  // From here target owns the descriptor, so the error returns below close it.
  SaveTarget target(folder, std::move(name), std::nullopt);
  struct stat status;
  if (fstatat(folder, target.name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!S_ISREG(status.st_mode)) return kNotRegularFile;
    if (const int error = MayReplace(folder, target.name_, status)) return error;
    target.replaced_ = status;
  } else if (errno != ENOENT) {
    return errno;
  }
  if (faccessat(folder, ".", W_OK, AT_EACCESS) != 0) return errno;
  return target;
}

SaveTarget::SaveTarget(SaveTarget&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      name_(std::move(other.name_)),
      replaced_(other.replaced_) {}

// The swap leaves the old folder with other, whose destructor closes it.
SaveTarget& SaveTarget::operator=(SaveTarget&& other) noexcept {
  std::swap(folder_, other.folder_);
  std::swap(name_, other.name_);
  std::swap(replaced_, other.replaced_);
  return *this;
}

SaveTarget::~SaveTarget() {
  if (folder_ >= 0) close(folder_);
}

}  // namespace pitagoras
