/*
 * Checks the title made from a program's path: dots in directories do not count, and letters after
 * the first become lower case, so "/opt/pitaGoras.v2.bin" gives "pitagoras".
 */
#include <gtest/gtest.h>

#include "ui/platform/application.h"

namespace pitagoras::ui {
namespace {

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotFirstCharacterKept) {
  const struct {
    const char* file;
    const char* title;
  } cases[] = {
      {"/work/build/pitagoras", "pitagoras"},   {"pitagoras", "pitagoras"},
      {"/opt/PITAGORAS", "Pitagoras"},          {"/opt/pitaGoras.v2.bin", "pitagoras"},
      {"/home/x.y/Pitagoras.exe", "Pitagoras"}, {"/a/.hidden", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ApplicationTitle(c.file), c.title) << c.file;
}

}  // namespace
}  // namespace pitagoras::ui
