/*
 * Presents FLTK widgets to ATK as GObject instances, whose functions look up the owning Accessible
 * and ask it. TypeFor makes one GObject type for each set of interfaces; the constructor ties
 * object and owner together, and the destructor cuts the tie while others may still hold the
 * object. The functions ATK calls here therefore test for a null owner first. The tree is kept in
 * parent_ and children_, and add_child and remove_child change it and signal the change.
 */
#include "accessible.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <map>

#include "progress_bar.h"
#include "push_button.h"
#include "text_accessible.h"
#include "window_accessible.h"

namespace pitagoras::ui::accessibility {

namespace {

// The AtkObject has to come first: a pointer to the object is then also one to the Instance, which
// the casts in this file rely on. GObject hands out zeroed memory, so owner is null until the
// constructor sets it.
struct Instance {
  AtkObject parent;
  Accessible* owner;
};

Accessible* Owner(gpointer object) { return reinterpret_cast<Instance*>(object)->owner; }

// The answers of every kind come from the owner; a defunct object answers
// as an empty one.
const gchar* GetName(AtkObject* object) {
  Accessible* owner = Owner(object);
  if (!owner) return nullptr;
  // Names are few and fixed: interned, they live as long as anyone asks.
  const std::string name = owner->name();
  return name.empty() ? nullptr : g_intern_string(name.c_str());
}

AtkObject* GetParent(AtkObject* object) {
  Accessible* owner = Owner(object);
  return owner && owner->parent() ? owner->parent()->atk() : nullptr;
}

gint GetChildCount(AtkObject* object) {
  Accessible* owner = Owner(object);
  return owner ? static_cast<gint>(owner->children().size()) : 0;
}

AtkObject* RefChild(AtkObject* object, gint i) {
  Accessible* owner = Owner(object);
  if (!owner || i < 0 || static_cast<std::size_t>(i) >= owner->children().size()) return nullptr;
  // The caller of ref_child gets a reference of its own to give back, whereas GetParent just lends
  // its pointer.
  return ATK_OBJECT(g_object_ref(owner->children()[static_cast<std::size_t>(i)]->atk()));
}

gint GetIndexInParent(AtkObject* object) {
  Accessible* owner = Owner(object);
  if (!owner || !owner->parent()) return -1;
  const auto& siblings = owner->parent()->children();
  return static_cast<gint>(std::find(siblings.begin(), siblings.end(), owner) - siblings.begin());
}

AtkStateSet* RefStateSet(AtkObject* object) {
  // A new set for each call, which passes to the caller.
  AtkStateSet* states = atk_state_set_new();
  if (Accessible* owner = Owner(object))
    owner->add_states(*states);
  else
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
  return states;
}

void InitClass(gpointer klass, gpointer) {
  // Functions not replaced here keep the behaviour of AtkObject.
  auto* object = ATK_OBJECT_CLASS(klass);
  object->get_name = GetName;
  object->get_parent = GetParent;
  object->get_n_children = GetChildCount;
  object->ref_child = RefChild;
  object->get_index_in_parent = GetIndexInParent;
  object->ref_state_set = RefStateSet;
}

// Places on the screen, or in the top-level window.
void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                AtkCoordType coordinates) {
  *x = *y = *width = *height = -1;
  // Without a widget the four values stay -1, which ATK takes as unknown.
  Accessible* owner = Owner(component);
  Fl_Widget* widget = owner ? owner->widget() : nullptr;
  if (!widget) return;
  Fl_Window* top = widget->top_window();
  // A control's x and y count from its window, but a top-level window's own count from the screen,
  // so a window starts at 0, 0. The window's place is added for screen coordinates: a control at
  // 56, 52 in a window at 192, 107 is at 248, 159.
  const bool is_window = widget->as_window() != nullptr;
  *x = is_window ? 0 : widget->x();
  *y = is_window ? 0 : widget->y();
  if (coordinates == ATK_XY_SCREEN && top) {
    *x += top->x_root();
    *y += top->y_root();
  }
  *width = widget->w();
  *height = widget->h();
}

gboolean GrabFocus(AtkComponent* component) {
  Accessible* owner = Owner(component);
  Fl_Widget* widget = owner ? owner->widget() : nullptr;
  // False when the widget is gone or does not accept the focus.
  return widget && widget->take_focus();
}

void InitComponentInterface(gpointer iface, gpointer) {
  auto* component = static_cast<AtkComponentIface*>(iface);
  component->get_extents = GetExtents;
  component->grab_focus = GrabFocus;
}

// A static GObject type can't be unregistered and its name can be used once, so a type is made at
// the first request and kept in the map. kText | kEditableText is 1 + 2, which gives
// PitagorasAccessible3.
GType TypeFor(unsigned interfaces) {
  static std::map<unsigned, GType> types;
  if (auto known = types.find(interfaces); known != types.end()) return known->second;
  const GTypeInfo info{sizeof(AtkObjectClass), nullptr, nullptr, InitClass, nullptr, nullptr,
                       sizeof(Instance),       0,       nullptr, nullptr};
  const std::string name = "PitagorasAccessible" + std::to_string(interfaces);
  const GType type = g_type_register_static(ATK_TYPE_OBJECT, name.c_str(), &info, GTypeFlags{});
  const auto add = [type](GType iface, GInterfaceInitFunc init) {
    const GInterfaceInfo info{init, nullptr, nullptr};
    g_type_add_interface_static(type, iface, &info);
  };
  // Interfaces are added before the type is returned, as GObject refuses them once the class has
  // been initialised by the first g_object_new.
  add(ATK_TYPE_COMPONENT, InitComponentInterface);
  if (interfaces & Accessible::kText) add(ATK_TYPE_TEXT, InitTextInterface);
  if (interfaces & Accessible::kEditableText)
    add(ATK_TYPE_EDITABLE_TEXT, InitEditableTextInterface);
  if (interfaces & Accessible::kAction) add(ATK_TYPE_ACTION, InitActionInterface);
  // AtkWindow brings signals and no functions to fill in, so it needs no init function.
  if (interfaces & Accessible::kWindow) add(ATK_TYPE_WINDOW, nullptr);
  if (interfaces & Accessible::kValue) add(ATK_TYPE_VALUE, InitValueInterface);
  types.emplace(interfaces, type);
  return type;
}

}  // namespace

Accessible::Accessible(AtkRole role, unsigned interfaces, Fl_Widget* widget)
    : atk_(ATK_OBJECT(g_object_new(TypeFor(interfaces), nullptr))), widget_(widget) {
  reinterpret_cast<Instance*>(atk_)->owner = this;
  atk_->role = role;
  // FLTK sets widget_ to null when the widget is deleted; the tests of widget_ in this class
  // depend on it.
  if (widget_) Fl::watch_widget_pointer(widget_);
}

Accessible::~Accessible() {
  if (widget_) Fl::release_widget_pointer(widget_);
  notify_state(ATK_STATE_DEFUNCT, true);
  // Cut before the reference is dropped: if someone else still holds the object, later questions
  // must find no owner rather than a destroyed one.
  reinterpret_cast<Instance*>(atk_)->owner = nullptr;
  g_object_unref(atk_);
}

// The cast is unchecked, so the object must be one made by this class; the answer is null once its
// Accessible is destroyed.
Accessible* Accessible::of(gpointer atk_object) { return Owner(atk_object); }

// Neither side owns the other and the destructor does not unlink, so a child must be removed
// before it is destroyed if its parent lives on.
void Accessible::add_child(Accessible& child) {
  child.parent_ = this;
  children_.push_back(&child);
  // Sent after the push, so a listener that looks finds the child at the index given, 0 for the
  // first.
  g_signal_emit_by_name(atk_, "children-changed::add", static_cast<gint>(children_.size() - 1),
                        child.atk());
}

void Accessible::remove_child(Accessible& child) {
  const auto at = std::find(children_.begin(), children_.end(), &child);
  // Not a child of this one: nothing is signalled and its parent_ stays as it is.
  if (at == children_.end()) return;
  // Taken before the erase, since listeners are told the place the child had.
  const auto index = static_cast<gint>(at - children_.begin());
  children_.erase(at);
  g_signal_emit_by_name(atk_, "children-changed::remove", index, child.atk());
  child.parent_ = nullptr;
}

bool Accessible::takes_input() const {
  // active_r looks at the parents too, so a control in an inactive group takes no input. While a
  // modal window is open, widgets of that window alone do.
  return widget_ && widget_->active_r() && (!Fl::modal() || widget_->top_window() == Fl::modal());
}

std::string Accessible::name() const {
  if (label_) return label_->name();
  // A widget without a label has a null pointer, from which no std::string may be built.
  return widget_ && widget_->label() ? widget_->label() : std::string();
}

void Accessible::add_states(AtkStateSet& states) const {
  if (!widget_) return;
  if (widget_->active_r()) {
    atk_state_set_add_state(&states, ATK_STATE_ENABLED);
    atk_state_set_add_state(&states, ATK_STATE_SENSITIVE);
  }
  Fl_Window* top = widget_->top_window();
  // visible_r asks the widget and its parents; shown adds that the window itself has been opened.
  // Both states are given together.
  if (widget_->visible_r() && top && top->shown()) {
    atk_state_set_add_state(&states, ATK_STATE_VISIBLE);
    atk_state_set_add_state(&states, ATK_STATE_SHOWING);
  }
  // visible_focus is the FLTK flag by which a widget can stay out of keyboard focus. A widget is
  // reported as focused only if it is also focusable.
  if (focusable() && widget_->visible_focus()) {
    atk_state_set_add_state(&states, ATK_STATE_FOCUSABLE);
    if (FocusedWidget() == widget_) atk_state_set_add_state(&states, ATK_STATE_FOCUSED);
  }
}

void Accessible::notify_state(AtkStateType state, bool value) {
  atk_object_notify_state_change(atk_, state, value);
}

}  // namespace pitagoras::ui::accessibility
