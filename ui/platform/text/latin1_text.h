// Text for the STRING target of a selection, which is Latin-1.
#pragma once

#include <optional>

#include "store/shared_text.h"

namespace pitagoras::ui {

// `utf8` in Latin-1; none when it holds a character beyond U+00FF or is not
// valid UTF-8. Text all in ASCII is the same in both and is not copied.
std::optional<SharedText> ToLatin1(const SharedText& utf8);

}  // namespace pitagoras::ui
