/*
 * Binds one gettext domain to its directory and names it in each lookup, so the process's default
 * domain plays no part.
 */
#include "platform_text.h"

#include <libintl.h>

#include <clocale>

namespace pitagoras::ui {

namespace {

constexpr const char* kDomain = "pitagoras";

}  // namespace

void UsePlatformLanguage(const std::filesystem::path& catalogues) {
  std::setlocale(LC_MESSAGES, "");
  bindtextdomain(kDomain, catalogues.c_str());
}

const char* PlatformText(const char* english) { return dgettext(kDomain, english); }

}  // namespace pitagoras::ui
