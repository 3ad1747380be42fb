/*
 * Checks that a role belongs to one window only and lasts as long as the HasWindowRole object: the
 * inner block ends it while the window lives on.
 */
#include "ui/platform/base/window_role.h"

#include <gtest/gtest.h>

#include <optional>

namespace pitagoras::ui {
namespace {

TEST(WindowRoleTest, AWindowHasItsRoleWhileItHoldsIt) {
  Fl_Window window(100, 100);
  Fl_Window other(100, 100);
  EXPECT_EQ(RoleOf(window), std::nullopt);
  {
    const HasWindowRole alert(window, WindowRole::kAlert);
    EXPECT_EQ(RoleOf(window), WindowRole::kAlert);
    EXPECT_EQ(RoleOf(other), std::nullopt);
  }
  EXPECT_EQ(RoleOf(window), std::nullopt);
}

}  // namespace
}  // namespace pitagoras::ui
