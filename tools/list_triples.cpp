// list_triples N: writes the text of the result list after a search up to N
// (the triple lines and the summary line) to standard output, for checking
// listings and timing the search outside the program.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "search/pitagoras.h"

namespace {

bool ParseLimit(std::string_view text, std::uint32_t& limit) {
  if (text.empty() || text.size() > 9) return false;
  std::uint32_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + static_cast<std::uint32_t>(ch - '0');
  }
  if (value > static_cast<std::uint32_t>(pitagoras::kMaxLimit)) return false;
  limit = value;
  return true;
}

bool WriteAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint32_t limit = 0;
  if (argc != 2 || !ParseLimit(argv[1], limit)) {
    std::fprintf(stderr, "list_triples: N must be a whole number from 0 to %d\n",
                 pitagoras::kMaxLimit);
    return 2;
  }
  pitagoras::ResultList results;
  pitagoras::FindTriples(limit, results);
  for (std::size_t i = 0; i < results.piece_count(); ++i)
    if (!WriteAll(results.piece(i))) return 1;
  return 0;
}
