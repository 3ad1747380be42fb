// The local path a `file:` URI names, as the desktop's portal hands back a
// chosen file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pitagoras::ui::portal {

// The path of a `file:` URI on this machine (no host, or `localhost`), its
// %-escapes decoded to the bytes they stand for, whatever encoding those
// are in. Nothing for any other URI, and for one whose path could not be
// opened as written: a bad escape, an escaped NUL or slash, a fragment.
std::optional<std::string> FileUriPath(std::string_view uri);

}  // namespace pitagoras::ui::portal
