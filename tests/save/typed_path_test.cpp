/*
 * Checks, with home fixed at /home/ala, which target path comes out of the text typed for a save
 * and the folder it starts from.
 */
#include "save/typed_path.h"

#include <gtest/gtest.h>

namespace pitagoras {
namespace {

TEST(TypedPathTest, TakesRelativePathsFromTheFolderAndTildeFromHome) {
  const struct {
    std::string typed, folder;
    // Only empty text gives nullopt. The rest is joined as plain text: "../b.txt" keeps its dots,
    // and a folder ending in a slash gets no second one.
    std::optional<std::string> target;
  } kCases[] = {
      {"", "/home/ala/Dokumenty", std::nullopt},
      {"wynik.txt", "/home/ala/Dokumenty", "/home/ala/Dokumenty/wynik.txt"},
      {"a/b.txt", "/home/ala/Dokumenty/", "/home/ala/Dokumenty/a/b.txt"},
      {"../b.txt", "/home/ala/Dokumenty", "/home/ala/Dokumenty/../b.txt"},
      {" spacja.txt", "/d", "/d/ spacja.txt"},
      {"/tmp/x.txt", "/home/ala/Dokumenty", "/tmp/x.txt"},
      {"~", "/d", "/home/ala"},
      {"~/x.txt", "/d", "/home/ala/x.txt"},
      {"~ola/x.txt", "/d", "/d/~ola/x.txt"},  // only the user's own home is "~"
      {"~x", "/d", "/d/~x"},
      {"x.txt", "/", "/x.txt"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(TypedTarget(c.typed, c.folder, "/home/ala"), c.target) << c.typed;
}

}  // namespace
}  // namespace pitagoras
