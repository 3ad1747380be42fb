// The settings a desktop's settings manager publishes to X programs: the
// _XSETTINGS_SETTINGS property of the window that owns the selection
// _XSETTINGS_S0, in the freedesktop XSETTINGS format. The property is
// another program's: every count and length in it is checked against the
// bytes there are.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace pitagoras::ui {

using XSettingsStrings = std::map<std::string, std::string, std::less<>>;

// The settings of string type, by name; integer and colour settings are
// passed over, and of a name given twice the last counts. Nothing when the
// property breaks the format anywhere: a byte order other than LSBFirst or
// MSBFirst, an unknown type, or a count or length beyond its end.
std::optional<XSettingsStrings> ReadXSettingsStrings(std::span<const std::uint8_t> property);

}  // namespace pitagoras::ui
