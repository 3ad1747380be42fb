/*
 * Splits a path at its last slash by text alone; neither function asks the file system anything.
 */
#include "path_parts.h"

namespace pitagoras {

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace pitagoras
