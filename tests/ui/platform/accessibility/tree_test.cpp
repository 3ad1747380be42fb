/*
 * Shows an FLTK window with and without a role and reads back, through ATK, which children the
 * accessibility tree then has. One tree serves all cases, so each case must also leave it empty
 * again. The tree is told of both the showing and the hiding by notify_changes() before it is
 * read.
 */
#include "ui/platform/accessibility/tree.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <optional>
#include <vector>

namespace pitagoras::ui::accessibility {
namespace {

// The roles of the windows in the tree.
std::vector<AtkRole> WindowRoles(const Tree& tree) {
  std::vector<AtkRole> roles;
  for (int i = 0; i < atk_object_get_n_accessible_children(tree.root()); ++i) {
    AtkObject* child = atk_object_ref_accessible_child(tree.root(), i);
    roles.push_back(atk_object_get_role(child));
    // The call above hands over a new reference, which has to be given back once the role is read.
    g_object_unref(child);
  }
  return roles;
}

TEST(Tree, AShownWindowIsThereWithTheRoleItHoldsAndOneWithNoneIsNot) {
  const struct {
    std::optional<WindowRole> role;
    std::vector<AtkRole> in_tree;
  } cases[] = {
      {WindowRole::kDialog, {ATK_ROLE_DIALOG}},
      {WindowRole::kAlert, {ATK_ROLE_ALERT}},
      {std::nullopt, {}},
  };
  Tree tree("pitagoras", {});
  for (const auto& c : cases) {
    Fl_Window window(100, 50);
    // Still held when the window is hidden, so the empty tree below comes from the hiding and not
    // from the loss of the role.
    std::optional<HasWindowRole> role;
    if (c.role) role.emplace(window, *c.role);
    window.show();
    Fl::check();
    tree.notify_changes();
    EXPECT_EQ(WindowRoles(tree), c.in_tree);
    window.hide();
    tree.notify_changes();
    EXPECT_EQ(WindowRoles(tree), std::vector<AtkRole>{});
  }
}

}  // namespace
}  // namespace pitagoras::ui::accessibility
