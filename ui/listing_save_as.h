// Saving the result window's listing to a file: "Zapisz jako..." (Ctrl+S)
// asks where, in the desktop's own dialog through its portal, else in the
// program's; then the listing is written safely (save/), with a progress
// window when that takes long. Failures are told in an error box, and the
// program goes on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/result_list.h"
#include "ui/platform/controls/command_table.h"
#include "ui/platform/controls/form.h"

class ListingSaveAs {
 public:
  // `limit` is what the listing was searched up to, for the suggested name.
  ListingSaveAs(pitagoras::ui::Form& window, const pitagoras::ResultList& list,
                const std::uint32_t& limit);

  std::vector<pitagoras::ui::Command> commands();

  void save_as();

 private:
  std::optional<std::string> ask_target(const std::string& name);
  std::optional<std::string> ask_in_own_dialog(const std::string& name);
  // Whether the dialog may close for the typed text: it names a file in a
  // folder that exists, and one that exists may be replaced.
  bool accept_typed(std::string_view typed, std::string& target);
  void save(const std::string& target);

  pitagoras::ui::Form& window_;
  const pitagoras::ResultList& list_;
  const std::uint32_t& limit_;
  std::string folder_;  // of the last save in this run; the documents folder at first
};
