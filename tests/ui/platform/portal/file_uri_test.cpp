/*
 * Runs FileUriPath over a table of URIs, each with the path it must decode to, or nullopt where it
 * must be refused.
 */
#include "ui/platform/portal/file_uri.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace pitagoras::ui::portal {
namespace {

// Escapes become raw bytes in either hex case and need not form UTF-8: %ff%FE%7e gives FF, FE and
// "~". The host must be empty or localhost. %00 and %2F are refused although well formed, since a
// decoded NUL would end a C path early and a decoded slash would add a separator.
TEST(FileUriPath, DecodesLocalFileUrisAndRefusesTheRest) {
  const struct {
    std::string_view uri;
    std::optional<std::string> path;
  } cases[] = {
      {"file:///home/ala/wynik.txt", "/home/ala/wynik.txt"},
      {"file:///tmp/%C5%BC%C3%B3%C5%82w%20x.txt", "/tmp/\xC5\xBC\xC3\xB3\xC5\x82w x.txt"},
      {"file:///tmp/%ff%FE%7e", "/tmp/\xFF\xFE~"},
      {"file:///tmp/\xC5\xBC", "/tmp/\xC5\xBC"},
      {"file://localhost/tmp/x", "/tmp/x"},
      {"FILE:///tmp/x", "/tmp/x"},
      {"file:///tmp/100%25", "/tmp/100%"},
      {"sftp://host/x", std::nullopt},
      {"file://host/tmp/x", std::nullopt},
      {"file:/tmp/x", std::nullopt},
      {"file://", std::nullopt},
      {"", std::nullopt},
      {"file:///tmp/%zz", std::nullopt},
      {"file:///tmp/x%4", std::nullopt},
      {"file:///tmp/x%", std::nullopt},
      {"file:///tmp/a%00b", std::nullopt},
      {"file:///tmp/a%2Fb", std::nullopt},
      {"file:///tmp/a#b", std::nullopt},
  };
  for (const auto& [uri, path] : cases) EXPECT_EQ(FileUriPath(uri), path) << uri;
}

}  // namespace
}  // namespace pitagoras::ui::portal
