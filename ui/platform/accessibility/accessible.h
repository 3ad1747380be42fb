// One object of the tree that assistive technologies see, mirroring a window
// or a control: an AtkObject whose answers come from the widget as it is at
// the moment of asking. The object outlives its widget only as a defunct
// shell (the bridge may still hold references to it).
#pragma once

#include <FL/Fl_Widget.H>
#include <atk/atk.h>

#include <string>
#include <vector>

namespace pitagoras::ui::accessibility {

class Accessible {
 public:
  // ATK interfaces beyond AtkObject and AtkComponent.
  enum Interfaces : unsigned {
    kText = 1,
    kEditableText = 2,
    kAction = 4,
    kWindow = 8,
    kValue = 16,
  };

  // widget may be null (the application).
  Accessible(AtkRole role, unsigned interfaces, Fl_Widget* widget);
  virtual ~Accessible();
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;

  // The object for this, and the one behind an object this module made.
  AtkObject* atk() const { return atk_; }
  static Accessible* of(gpointer atk_object);

  // Null once the widget has been deleted.
  Fl_Widget* widget() const { return widget_; }

  Accessible* parent() const { return parent_; }
  const std::vector<Accessible*>& children() const { return children_; }
  void add_child(Accessible& child);
  void remove_child(Accessible& child);

  // Whether the widget may be acted on now: it is active, and no other
  // window is modal.
  bool takes_input() const;

  // The name is the label's, once a label names this; else the widget's.
  void labelled_by(const Accessible& label) { label_ = &label; }
  virtual std::string name() const;
  // Whether the widget takes the keyboard focus.
  virtual bool focusable() const { return false; }
  // What is true of every kind: enabled, visible, focusable, focused.
  virtual void add_states(AtkStateSet& states) const;

  // Tells listeners what changed since the last look at the widget; kinds
  // whose changes others tell have nothing to add.
  virtual void notify_changes() {}

  // Tells the listeners; they learn nothing new when value is as it was.
  void notify_state(AtkStateType state, bool value);

 private:
  AtkObject* atk_;
  Fl_Widget* widget_;
  Accessible* parent_ = nullptr;
  const Accessible* label_ = nullptr;
  std::vector<Accessible*> children_;
};

}  // namespace pitagoras::ui::accessibility
