// The texts the platform shows of its own (the edit commands, the error
// box) follow the user's language as a GTK program's do: a catalogue of the
// "pitagoras" domain through gettext, English where there is no entry. The
// program's own texts are Polish whatever the language.
#pragma once

#include <filesystem>

namespace pitagoras::ui {

// Takes the language of messages from the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) and the catalogues from `catalogues`/<language>/
// LC_MESSAGES/pitagoras.mo. The rest of the locale stays "C", so numbers
// are read and written the same way in every language; the catalogues hold
// ASCII only, which the C locale's character set carries unchanged.
void UsePlatformLanguage(const std::filesystem::path& catalogues);

// The text in the user's language; `english` itself without a translation.
const char* PlatformText(const char* english);

}  // namespace pitagoras::ui
