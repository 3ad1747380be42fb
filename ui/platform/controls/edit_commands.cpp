/*
 * Turns the callbacks a text box supplies into a command table in three groups: Entry joins a
 * label and its keys to the moved-in callbacks, and EditCommands sets the order.
 */
#include "edit_commands.h"

#include <utility>

#include "ui/platform/base/platform_text.h"

namespace pitagoras::ui {

namespace {

Command Entry(const char* english, std::vector<int> keys, EditAction action) {
  // Without run there is nothing to call, so enabled becomes a constant false, replacing even a
  // test the caller gave.
  if (!action.run) action.enabled = [] { return false; };
  return {PlatformText(english), std::move(keys), std::move(action.enabled), std::move(action.run)};
}

}  // namespace

CommandTable EditCommands(EditActions a) {
  CommandTable table;
  table.add_group({Entry("&Undo", {FL_CTRL | 'z'}, std::move(a.undo))});
  table.add_group({Entry("Cu&t", {FL_CTRL | 'x', FL_SHIFT | FL_Delete}, std::move(a.cut)),
                   Entry("&Copy", {FL_CTRL | 'c', FL_CTRL | FL_Insert}, std::move(a.copy)),
                   Entry("&Paste", {FL_CTRL | 'v', FL_SHIFT | FL_Insert}, std::move(a.paste)),
                   Entry("&Delete", {FL_Delete}, std::move(a.erase))});
  table.add_group({Entry("Select &All", {FL_CTRL | 'a'}, std::move(a.select_all))});
  return table;
}

}  // namespace pitagoras::ui
