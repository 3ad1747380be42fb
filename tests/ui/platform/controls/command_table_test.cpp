/*
 * Checks that a command's key and its menu entry stay one thing: both run the same action and both
 * are refused while it is disabled. Press() sets FLTK's global event state, which IsKey(),
 * run_key() and the form's handler then read, so it has to come before them. Menus are built
 * afresh from the table whenever they are needed, and so show what is enabled at that moment.
 */
#include "ui/platform/controls/command_table.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>

#include <string>

#include "ui/platform/controls/edit_commands.h"
#include "ui/platform/controls/form.h"

namespace pitagoras::ui {
namespace {

// Makes the event a key press, as the event loop would before a handler.
void Press(int key) {
  // FLTK keeps the key and its modifiers apart, while the tests write them as one number.
  Fl::e_keysym = key & ~(FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
  Fl::e_state = key & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
}

// One digit for each entry in menu order, 1 where it is active; the terminator has no label and is
// left out.
std::string Enabled(const CommandTable& table) {
  std::string out;
  for (const auto& item : table.menu_items(FL_HELVETICA, 11))
    if (item.label()) out += item.active() ? '1' : '0';
  return out;
}

TEST(EditCommands, StandardLabelsKeysAndDividersInOrder) {
  const auto items = EditCommands({}).menu_items(FL_HELVETICA, 11);
  const struct {
    const char* label;
    int shortcut;
    bool divider_after;
  } expected[] = {{"&Undo", FL_CTRL | 'z', true},  {"Cu&t", FL_CTRL | 'x', false},
                  {"&Copy", FL_CTRL | 'c', false}, {"&Paste", FL_CTRL | 'v', false},
                  {"&Delete", FL_Delete, true},    {"Select &All", FL_CTRL | 'a', false}};
  // One more than the entries, for the terminator that ends an FLTK menu.
  ASSERT_EQ(items.size(), std::size(expected) + 1);
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(std::string(items[i].label()), expected[i].label);
    EXPECT_EQ(items[i].shortcut(), expected[i].shortcut) << expected[i].label;
    EXPECT_EQ((items[i].flags & FL_MENU_DIVIDER) != 0, expected[i].divider_after)
        << expected[i].label;
  }
  EXPECT_EQ(items.back().label(), nullptr);
}

TEST(EditCommands, EachEntryIsGreyedExactlyWhenItCannotApply) {
  // Makes an action whose answer is fixed and which does nothing when run.
  const auto can = [](bool yes) { return EditAction{[yes] { return yes; }, [] {}}; };
  EXPECT_EQ(Enabled(EditCommands({})), "000000");
  EXPECT_EQ(
      Enabled(EditCommands({can(true), can(true), can(true), can(true), can(true), can(true)})),
      "111111");
  // A missing action greys its entry just as one that answers no does: here only the third and
  // sixth entries are active.
  EXPECT_EQ(Enabled(EditCommands({.copy = can(true), .select_all = can(true)})), "001001");
  EXPECT_EQ(Enabled(EditCommands({.undo = can(true), .cut = can(false)})), "100000");
  EXPECT_EQ(Enabled(EditCommands({.paste = can(true), .erase = can(true)})), "000110");
}

// Shift is ignored with a letter, so Ctrl+Shift+C counts as Ctrl+C, but it tells Shift+Insert from
// Insert. An extra Alt is never ignored.
TEST(CommandKeys, CtrlAltAndMetaMustMatchAndShiftToButForLetters) {
  const struct {
    int pressed, key;
    bool is;
  } cases[] = {
      {FL_CTRL | 'c', FL_CTRL | 'c', true},
      {FL_CTRL | FL_SHIFT | 'c', FL_CTRL | 'c', true},
      {'c', FL_CTRL | 'c', false},
      {FL_CTRL | FL_ALT | 'c', FL_CTRL | 'c', false},
      {FL_CTRL | 'v', FL_CTRL | 'c', false},
      {FL_CTRL | FL_Insert, FL_CTRL | FL_Insert, true},
      {FL_CTRL | FL_SHIFT | FL_Insert, FL_CTRL | FL_Insert, false},
      {FL_SHIFT | FL_Insert, FL_SHIFT | FL_Insert, true},
      {FL_Insert, FL_SHIFT | FL_Insert, false},
      {FL_Delete, FL_Delete, true},
      {FL_SHIFT | FL_Delete, FL_Delete, false},
  };
  for (const auto& c : cases) {
    Press(c.pressed);
    EXPECT_EQ(IsKey(c.key), c.is) << std::hex << c.pressed << " as " << c.key;
  }
}

// One command, counted, that is enabled while `on`.
struct Counted {
  bool on = true;
  int runs = 0;
  // The table's functions hold `this`, so the Counted object must outlive the table and stay where
  // it is.
  CommandTable table() {
    CommandTable table;
    table.add_group({{"&Go", {FL_CTRL | 'g'}, [this] { return on; }, [this] { ++runs; }}});
    return table;
  }
};

TEST(CommandTable, KeyAndMenuEntryRunTheSameActionAndAreRefusedTogether) {
  Counted go;
  const CommandTable table = go.table();
  Press(FL_CTRL | 'g');
  EXPECT_TRUE(table.run_key());
  table.run_entry(table.menu_items(FL_HELVETICA, 11)[0]);
  EXPECT_EQ(go.runs, 2);

  go.on = false;
  EXPECT_FALSE(table.menu_items(FL_HELVETICA, 11)[0].active());
  EXPECT_FALSE(table.run_key());  // left to the control, as if no command had it
  EXPECT_EQ(go.runs, 2);
  // The command is enabled again, so this refusal is due to the key alone.
  Press(FL_CTRL | 'h');
  go.on = true;
  EXPECT_FALSE(table.run_key());
}

TEST(CommandTable, ACommandWithoutALabelHasKeysButNoEntry) {
  int runs = 0;
  const auto always = [] { return true; };
  const auto count = [&runs] { ++runs; };
  CommandTable table;
  // The group's last command has no entry, so the divider has to move up to "&One".
  table.add_group({{"&One", {FL_CTRL | 'o'}, always, count}, {nullptr, {FL_F + 3}, always, count}});
  table.add_group({{nullptr, {FL_F + 4}, always, count}, {"&Two", {FL_CTRL | 't'}, always, count}});
  // This group adds nothing to the menu, so "&Two" is the last entry and must not get a divider.
  table.add_group({{nullptr, {FL_F + 5}, always, count}});
  const auto items = table.menu_items(FL_HELVETICA, 11);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(std::string(items[0].label()), "&One");
  EXPECT_TRUE(items[0].flags & FL_MENU_DIVIDER);
  EXPECT_EQ(std::string(items[1].label()), "&Two");
  EXPECT_FALSE(items[1].flags & FL_MENU_DIVIDER);
  table.run_entry(items[1]);
  for (const int key : {FL_F + 3, FL_F + 4, FL_F + 5}) {
    Press(key);
    EXPECT_TRUE(table.run_key()) << key;
  }
  // One run from the menu entry and three from the keys.
  EXPECT_EQ(runs, 4);
}

TEST(CommandTable, AControlsMenuEndsWithItsWindowsCommandsAfterADivider) {
  Form form(Metrics(96), {0, 0, 200, 100}, "form", Form::Border::kSingle);
  // A widget made before end() joins the form, which is how MenuCommands() can find the form's
  // commands from it.
  auto* inside = new Fl_Box(0, 0, 10, 10);
  form.end();
  Counted go;
  form.commands().add(go.table());
  const auto items = Form::MenuCommands(*inside, EditCommands({})).menu_items(FL_HELVETICA, 11);
  // Six edit entries, "&Go" and the terminator.
  ASSERT_EQ(items.size(), 8u);
  // "Select All" ends the edit menu without a divider when it stands alone; it gets one here
  // because another group follows.
  EXPECT_TRUE(items[5].flags & FL_MENU_DIVIDER);
  EXPECT_EQ(std::string(items[6].label()), "&Go");
  Press(FL_CTRL | 'g');
  EXPECT_EQ(form.handle(FL_SHORTCUT), 1);
  EXPECT_EQ(go.runs, 1);
}

}  // namespace
}  // namespace pitagoras::ui
