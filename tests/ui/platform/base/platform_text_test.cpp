/*
 * Switches the language through the environment and checks the texts that come back. Each case
 * sets both variables before UsePlatformLanguage(), which has to run again for the change to show
 * in PlatformText().
 */
#include "ui/platform/base/platform_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace pitagoras::ui {
namespace {

TEST(PlatformText, FollowsTheLanguageOfMessagesAndFallsBackToEnglish) {
  // Without this locale the Polish cases could not pass, so the test stops here with a hint.
  ASSERT_NE(std::setlocale(LC_MESSAGES, "pl_PL.UTF-8"), nullptr)
      << "no Polish locale: scripts/install-test-deps.sh makes it";
  // "de:pl" is a list in order of preference: German is passed over and Polish is used.
  const struct {
    const char* locale;
    const char* language;  // LANGUAGE, which comes first where the locale is not C
    std::string copy, out_of_memory;
  } cases[] = {
      {"pl_PL.UTF-8", "", "&Kopiuj", "Brak pamieci."},
      {"pl_PL.UTF-8", "en", "&Copy", "Out of memory."},
      {"pl_PL.UTF-8", "de:pl", "&Kopiuj", "Brak pamieci."},
      {"C.UTF-8", "", "&Copy", "Out of memory."},
  };
  for (const auto& c : cases) {
    setenv("LC_ALL", c.locale, 1);
    setenv("LANGUAGE", c.language, 1);
    UsePlatformLanguage(PITAGORAS_CATALOGUES);
    EXPECT_EQ(PlatformText("&Copy"), c.copy) << c.locale << " " << c.language;
    EXPECT_EQ(PlatformText("Out of memory."), c.out_of_memory) << c.locale << " " << c.language;
  }
  // The environment belongs to the whole process, so later tests would inherit these values.
  unsetenv("LANGUAGE");
  unsetenv("LC_ALL");
}

}  // namespace
}  // namespace pitagoras::ui
