// The parts of a file's path: the folder it lies in and its name.
#pragma once

#include <string>

namespace pitagoras {

// "/" for a file at the root, "." for a bare name.
std::string FolderOf(const std::string& path);
// What follows the last '/'.
std::string NameOf(const std::string& path);

}  // namespace pitagoras
