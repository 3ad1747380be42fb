/*
 * Chooses the base folder by the text's first characters, without looking at the disk.
 */
#include "typed_path.h"

namespace pitagoras {

namespace {

std::string Under(std::string_view folder, std::string_view path) {
  std::string joined(folder);
  // A folder of "/" gets no second slash.
  if (!joined.ends_with('/')) joined += '/';
  joined += path;
  return joined;
}

}  // namespace

std::optional<std::string> TypedTarget(std::string_view typed, std::string_view folder,
                                       std::string_view home) {
  if (typed.empty()) return std::nullopt;
  if (typed.starts_with('/')) return std::string(typed);
  if (typed == "~") return std::string(home);
  if (typed.starts_with("~/")) return Under(home, typed.substr(2));
  // A text such as "~x/y" lands here too, as an ordinary name under the folder.
  return Under(folder, typed);
}

}  // namespace pitagoras
