// The edit commands of a text box, in GTK's order and with its keys: Undo;
// Cut, Copy, Paste, Delete; Select All. Their labels are the platform's
// texts, in the user's language.
#pragma once

#include <functional>

#include "command_table.h"

namespace pitagoras::ui {

// What a box does for one command, and when it can. A box that never does
// it leaves both empty: the command is there, greyed.
struct EditAction {
  std::function<bool()> enabled;
  std::function<void()> run;
};

struct EditActions {
  EditAction undo = {}, cut = {}, copy = {}, paste = {}, erase = {}, select_all = {};
};

CommandTable EditCommands(EditActions actions);

}  // namespace pitagoras::ui
