// The file a path typed in the save dialog names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pitagoras {

// The absolute path of what was typed: an absolute path as it is, "~" or
// "~/..." under `home`, anything else under `folder`, the folder the dialog
// suggested. Nothing for an empty text.
std::optional<std::string> TypedTarget(std::string_view typed, std::string_view folder,
                                       std::string_view home);

}  // namespace pitagoras
