// Feeds arbitrary bytes to the XSETTINGS reader as a settings manager's
// property. What it reads must come back the same when written out again
// and read anew, and any theme name must give a palette. Built for
// libFuzzer with PITAGORAS_FUZZ, and otherwise replayed over files by
// tests/fuzz_replay_main.cpp.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/xsettings_property.h"
#include "ui/platform/colours/palette.h"
#include "ui/platform/colours/xsettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pitagoras::ui;
  const auto strings = ReadXSettingsStrings({data, size});
  if (!strings) return 0;
  std::vector<XSettingEntry> entries;
  for (const auto& [name, text] : *strings) entries.push_back({XSettingEntry::kString, name, text});
  const bool big_endian = data[0] == 1;
  if (ReadXSettingsStrings(XSettingsProperty(entries, big_endian)) != strings) {
    std::fprintf(stderr, "the settings read differ when written out and read again\n");
    std::abort();
  }
  if (const auto theme = strings->find("Net/ThemeName"); theme != strings->end())
    ThemePalette(theme->second);
  return 0;
}
