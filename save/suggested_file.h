// The file a save suggests: its name, and the user's documents folder it
// starts in, as xdg-user-dirs names it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pitagoras {

// "pitagoras-<limit>.txt".
std::string SuggestedFileName(std::uint32_t limit);

// The documents folder that the text of user-dirs.dirs names
// (XDG_DOCUMENTS_DIR="$HOME/..." or an absolute path, in double quotes),
// else `home`.
std::string DocumentsFolderIn(std::string_view user_dirs, std::string_view home);

// $HOME, else the home folder of the user's account.
std::string HomeFolder();

// The documents folder from $XDG_CONFIG_HOME/user-dirs.dirs (by default
// ~/.config/user-dirs.dirs), else the home folder.
std::string DocumentsFolder();

}  // namespace pitagoras
