// The dialog that asks for a line of text, on the test display, answered
// the way a screen reader's action answers it: at once, perhaps before the
// window manager has put the dialog on the screen.
#include "ui/platform/controls/text_dialog.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <string>

#include "ui/platform/base/metrics.h"
#include "ui/platform/controls/button.h"

namespace pitagoras::ui {
namespace {

constexpr TextQuestion kQuestion{"Zapisz jako", "Plik:", "OK", false, 64};

// Clicks the dialog's default button from the event loop's first turn.
void ClickOk(void*) {
  for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
    if (!window->label() || std::strcmp(window->label(), kQuestion.caption) != 0) continue;
    for (int i = 0; i < window->children(); ++i) {
      auto* button = dynamic_cast<Button*>(window->child(i));
      if (button && button->label() && std::strcmp(button->label(), kQuestion.accept) == 0)
        return button->click();
    }
  }
}

TEST(TextDialog, AnsweredBeforeItIsOnTheScreenGivesItsAnswer) {
  SetUpTextFont();
  Fl_Window owner(40, 40, 200, 100, "owner");
  owner.end();
  owner.show();
  Fl::add_timeout(0, ClickOk);
  std::string given;
  EXPECT_TRUE(AskForText(owner, kQuestion, "/tmp/a.txt", [&](std::string_view text) {
    given = text;
    return true;
  }));
  EXPECT_EQ(given, "/tmp/a.txt");
}

}  // namespace
}  // namespace pitagoras::ui
