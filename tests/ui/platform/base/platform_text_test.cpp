#include "ui/platform/base/platform_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace pitagoras::ui {
namespace {

TEST(PlatformText, FollowsTheLanguageOfMessagesAndFallsBackToEnglish) {
  const struct {
    const char* language;
    std::string copy, out_of_memory;
  } cases[] = {
      {"pl", "&Kopiuj", "Brak pamieci."},
      {"pl_PL", "&Kopiuj", "Brak pamieci."},
      {"en", "&Copy", "Out of memory."},
      {"de", "&Copy", "Out of memory."},
  };
  // C.UTF-8 is on every system; LANGUAGE chooses among the catalogues.
  setenv("LC_ALL", "C.UTF-8", 1);
  for (const auto& c : cases) {
    setenv("LANGUAGE", c.language, 1);
    UsePlatformLanguage(PITAGORAS_CATALOGUES);
    EXPECT_EQ(PlatformText("&Copy"), c.copy) << c.language;
    EXPECT_EQ(PlatformText("Out of memory."), c.out_of_memory) << c.language;
  }
  unsetenv("LANGUAGE");
}

}  // namespace
}  // namespace pitagoras::ui
