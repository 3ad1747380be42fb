#include "suggested_file.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace pitagoras {

namespace {

constexpr std::string_view kBlanks = " \t";

// Removes the blanks at the start of `text`.
void SkipBlanks(std::string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
}

// The folder a line `XDG_DOCUMENTS_DIR="..."` names, or empty. The value is
// read as xdg-user-dirs writes it and GLib reads it: "$HOME" or "$HOME/..."
// or an absolute path, a backslash quoting the character after it.
std::string DocumentsFolderOf(std::string_view line, std::string_view home) {
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR";
  SkipBlanks(line);
  if (!line.starts_with(kKey)) return {};
  line.remove_prefix(kKey.size());
  SkipBlanks(line);
  if (!line.starts_with('=')) return {};
  line.remove_prefix(1);
  SkipBlanks(line);
  if (!line.starts_with('"')) return {};
  line.remove_prefix(1);
  std::string folder;
  if (line.starts_with("$HOME") && (line.size() == 5 || line[5] == '/' || line[5] == '"')) {
    folder = home;
    line.remove_prefix(5);
  } else if (!line.starts_with('/')) {
    return {};
  }
  for (std::size_t i = 0; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    folder += line[i];
  }
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
  return folder;
}

}  // namespace

std::string SuggestedFileName(std::uint32_t limit) {
  return "pitagoras-" + std::to_string(limit) + ".txt";
}

std::string DocumentsFolderIn(std::string_view user_dirs, std::string_view home) {
  std::string folder(home);
  while (!user_dirs.empty()) {
    const auto end = std::min(user_dirs.find('\n'), user_dirs.size());
    // The last line that names it counts, as when the file is sourced.
    if (std::string named = DocumentsFolderOf(user_dirs.substr(0, end), home); !named.empty())
      folder = std::move(named);
    user_dirs.remove_prefix(std::min(end + 1, user_dirs.size()));
  }
  return folder;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* account = getpwuid(getuid());
  return account && account->pw_dir ? account->pw_dir : "/";
}

std::string DocumentsFolder() {
  const std::string home = HomeFolder();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  const std::string folder = config && *config == '/' ? config : home + "/.config";
  std::ifstream file(folder + "/user-dirs.dirs");
  std::ostringstream text;
  text << file.rdbuf();
  return DocumentsFolderIn(text.str(), home);
}

}  // namespace pitagoras
