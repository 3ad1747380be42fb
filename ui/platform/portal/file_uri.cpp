#include "file_uri.h"

#include <cstddef>

namespace pitagoras::ui::portal {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Lowers the letters of `text` only, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> FileUriPath(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (!StartsWithNoCase(uri, kScheme)) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  const std::size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = uri.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  const std::string_view escaped = uri.substr(slash);
  // A '#' that is part of a name comes escaped; bare, it starts a fragment.
  if (escaped.find('#') != std::string_view::npos) return std::nullopt;
  std::string path;
  path.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '%') {
      path += escaped[i];
      continue;
    }
    // An escape needs three bytes, the '%' and two digits; this check keeps the two reads below
    // inside the text.
    if (escaped.size() - i < 3) return std::nullopt;
    const int high = HexDigit(escaped[i + 1]), low = HexDigit(escaped[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // For `%41` this is 4 * 16 + 1 = 65, the letter A.
    const char byte = static_cast<char>(high * 16 + low);
    // No file name holds these, so no escape may stand for them.
    if (byte == '\0' || byte == '/') return std::nullopt;
    path += byte;
    i += 2;
  }
  return path;
}

}  // namespace pitagoras::ui::portal
