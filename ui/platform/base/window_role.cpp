/*
 * Maps window addresses to roles; an entry lives as long as its HasWindowRole object, and RoleOf
 * only looks it up.
 */
#include "window_role.h"

#include <unordered_map>

namespace pitagoras::ui {

namespace {

std::unordered_map<const Fl_Window*, WindowRole>& Roles() {
  // Built at first use, so it is ready however early a window registers.
  static std::unordered_map<const Fl_Window*, WindowRole> roles;
  return roles;
}

}  // namespace

HasWindowRole::HasWindowRole(const Fl_Window& window, WindowRole role) : window_(window) {
  Roles()[&window] = role;
}

HasWindowRole::~HasWindowRole() { Roles().erase(&window_); }

std::optional<WindowRole> RoleOf(const Fl_Window& window) {
  const auto found = Roles().find(&window);
  if (found == Roles().end()) return std::nullopt;
  return found->second;
}

}  // namespace pitagoras::ui
