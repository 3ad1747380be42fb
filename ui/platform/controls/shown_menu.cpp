/*
 * PopupMenu describes its menu in a local object, points `shown` at it and blocks in FLTK's popup
 * loop. While that runs, FLTK draws through the two functions registered here, which share
 * `box_drawn` to work out the highlighted entry.
 */
#include "shown_menu.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Button.H>

namespace pitagoras::ui {

namespace {

constexpr auto kHighlightBox = static_cast<Fl_Boxtype>(FL_FREE_BOXTYPE);
constexpr auto kEntryLabel = static_cast<Fl_Labeltype>(FL_FREE_LABELTYPE);

ShownMenu* shown = nullptr;
bool box_drawn = false;  // the next entry label drawn is the highlighted one
void (*on_change)() = nullptr;

void TellChange(void*) {
  if (on_change) on_change();
}

// The zero timeout puts the listener off to the event loop, so it never runs in the middle of
// drawing.
void Changed() { Fl::add_timeout(0, TellChange); }

void DrawHighlightBox(int x, int y, int w, int h, Fl_Color color) {
  box_drawn = true;
  Fl::get_boxtype(FL_FLAT_BOX)(x, y, w, h, color);
}

Fl_Label Plain(const Fl_Label& label) {
  Fl_Label plain = label;
  plain.type = FL_NORMAL_LABEL;
  return plain;
}

void DrawEntryLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  if (shown) {
    int entry = -1;
    // Entries are matched by the address of their text, not its characters; of entries sharing one
    // string, the last wins.
    for (std::size_t i = 0; i < shown->items.size(); ++i)
      if (shown->items[i].label() == label->value) entry = static_cast<int>(i);
    // Moving from entry 2 to 3, a plain redraw of 2 gives -1, then 3 drawn after its box gives 3;
    // other plain labels leave the highlight alone.
    const int highlighted = box_drawn                     ? entry
                            : shown->highlighted == entry ? -1
                                                          : shown->highlighted;
    if (highlighted != shown->highlighted) {
      shown->highlighted = highlighted;
      Changed();
    }
  }
  box_drawn = false;
  Plain(*label).draw(x, y, w, h, align);
}

void MeasureEntryLabel(const Fl_Label* label, int& w, int& h) { Plain(*label).measure(w, h); }

}  // namespace

const ShownMenu* CurrentMenu() { return shown; }

void OnMenuChange(void (*changed)()) { on_change = changed; }

const Fl_Menu_Item* PopupMenu(std::span<Fl_Menu_Item> items, int x, int y) {
  static const bool kinds_set = [] {
    Fl::set_boxtype(kHighlightBox, DrawHighlightBox, 0, 0, 0, 0);
    Fl::set_labeltype(kEntryLabel, DrawEntryLabel, MeasureEntryLabel);
    return true;
  }();
  (void)kinds_set;
  for (Fl_Menu_Item& item : items)
    if (item.label()) item.labeltype(kEntryLabel);
  // What FLTK takes from the menu's widget, it takes as it would without
  // one: the frame, colours, and the font of the keys.
  Fl_Group* const building = Fl_Group::current();
  // With no current group, the temporary button isn't added to a group still being built.
  Fl_Group::current(nullptr);
  Fl_Menu_Button menu(0, 0, 0, 0);
  Fl_Group::current(building);
  menu.down_box(kHighlightBox);
  menu.textfont(FL_HELVETICA);
  menu.textsize(FL_NORMAL_SIZE);
  // `items` must hold at least the terminating item, or the size would wrap below zero.
  ShownMenu now{items.first(items.size() - 1)};
  shown = &now;
  Changed();
  const Fl_Menu_Item* chosen = items[0].popup(x, y, nullptr, nullptr, &menu);
  shown = nullptr;
  box_drawn = false;
  Changed();
  return chosen;
}

}  // namespace pitagoras::ui
