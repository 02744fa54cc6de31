/*
 * Defines three GObject classes under AtkObject whose instances hold only a model pointer and a
 * (window, key) pair, so each ATK question reads the node afresh through the model and no name,
 * role or state is copied. The application has a null window, a window object has the key kWindow,
 * and a child has its window and its own key. The types are registered on the first object made,
 * and Forget marks an object gone so that it stops asking the model and answers as defunct.
 */
#include "AtkObjects.h"

#include <algorithm>

namespace fw {

namespace {

// The instance of every kind: which node it names.
struct PkAccessible {
  // Must stay the first field: GLib and ATK reach this struct through an AtkObject pointer at the
  // same address.
  AtkObject parent;
  AccessibleModel* model;
  HWND window;
  int key;
  // Set only by Forget; GLib zero-fills a new instance, so it starts false.
  gboolean gone;
};

struct PkAccessibleClass {
  AtkObjectClass parent;
};

PkAccessible* Self(gpointer object) { return reinterpret_cast<PkAccessible*>(object); }

const AccessibleNode* NodeOf(gpointer object) {
  PkAccessible* self = Self(object);
  // Every answer below starts here: a forgotten object and a node that the model no longer has
  // both give null, which each caller turns into an empty or defunct answer.
  return self->gone || self->model == nullptr ? nullptr : self->model->Node(self->window, self->key);
}

const gchar* Name(AtkObject* object) {
  const AccessibleNode* node = NodeOf(object);
  // A node that is gone gets an empty name rather than null.
  return node != nullptr ? node->name.c_str() : "";
}

const gchar* Description(AtkObject* object) {
  const AccessibleNode* node = NodeOf(object);
  return node != nullptr ? node->description.c_str() : "";
}

AtkRole Role(AtkObject* object) {
  const AccessibleNode* node = NodeOf(object);
  return node != nullptr ? AtkObjects::RoleOf(node->role) : ATK_ROLE_INVALID;
}

gint ChildCount(AtkObject* object) {
  const AccessibleNode* node = NodeOf(object);
  return node != nullptr ? static_cast<gint>(node->children.size()) : 0;
}

AtkObject* RefChild(AtkObject* object, gint index) {
  const AccessibleNode* node = NodeOf(object);
  // An index outside the node's current children, as for a child that has since gone, gives null.
  if (node == nullptr || index < 0 || index >= static_cast<gint>(node->children.size())) {
    return nullptr;
  }
  const AccessibleNode& child = node->children[static_cast<std::size_t>(index)];
  PkAccessible* self = Self(object);
  // The application's children are windows, a window's are keyed controls.
  AtkObject* found = self->window == nullptr ? self->model->ObjectOf(child.window, AccessibleChange::kWindow)
                                             : self->model->ObjectOf(self->window, child.key);
  // ATK's ref_child returns a new reference, while ObjectOf's result is not one, so one is added
  // here.
  return found != nullptr ? static_cast<AtkObject*>(g_object_ref(found)) : nullptr;
}

gint IndexInParent(AtkObject* object) {
  PkAccessible* self = Self(object);
  // The application has no parent to be counted in, and a forgotten object has no place anywhere.
  if (self->gone || self->window == nullptr) {
    return -1;
  }
  // A window's siblings are the application's children, matched by window; a control's siblings
  // are its window's children, matched by key. Example: the second control of a window gives 1.
  const bool isWindow = self->key == AccessibleChange::kWindow;
  const AccessibleNode* parent = isWindow ? self->model->Node(nullptr, AccessibleChange::kWindow)
                                          : self->model->Node(self->window, AccessibleChange::kWindow);
  if (parent == nullptr) {
    return -1;
  }
  const auto& siblings = parent->children;
  const auto found = std::find_if(siblings.begin(), siblings.end(), [&](const AccessibleNode& node) {
    return isWindow ? node.window == self->window : node.key == self->key;
  });
  return found != siblings.end() ? static_cast<gint>(found - siblings.begin()) : -1;
}

AtkStateSet* States(AtkObject* object) {
  AtkStateSet* states = atk_state_set_new();
  const AccessibleNode* node = NodeOf(object);
  // A node that is gone reports defunct and nothing else.
  if (node == nullptr) {
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
  }
  // The application node carries no states at all.
  if (node->role == AccessibleRole::Application) {
    return states;
  }
  // Every node that the model still has is reported as visible and showing.
  atk_state_set_add_state(states, ATK_STATE_VISIBLE);
  atk_state_set_add_state(states, ATK_STATE_SHOWING);
  if (node->enabled) {
    atk_state_set_add_state(states, ATK_STATE_ENABLED);
    atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
  }
  const std::pair<bool, AtkStateType> flags[] = {
      {node->focusable, ATK_STATE_FOCUSABLE}, {node->focused, ATK_STATE_FOCUSED}, {node->isDefault, ATK_STATE_DEFAULT},
      {node->active, ATK_STATE_ACTIVE},       {node->modal, ATK_STATE_MODAL},
  };
  for (const auto& [on, state] : flags) {
    if (on) {
      atk_state_set_add_state(states, state);
    }
  }
  return states;
}

void Extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coordinates) {
  PkAccessible* self = Self(component);
  const AccessibleNode* node = NodeOf(component);
  PixelRect area;
  // A gone object, or one with no window, reports a default PixelRect.
  if (node != nullptr && self->window != nullptr) {
    area = self->model->OnScreen(self->window, node->bounds);
    // For any coordinate type but screen, a control's position is made relative to its window,
    // taken as OnScreen of an empty rect at the origin. Example: a button at screen (310, 220) in
    // a window at (300, 200) reports (10, 20).
    if (coordinates != ATK_XY_SCREEN && self->key != AccessibleChange::kWindow) {
      // A child's parent is its window.
      const PixelRect window = self->model->OnScreen(self->window, PixelRect{});
      area.x -= window.x;
      area.y -= window.y;
    }
  }
  *x = area.x;
  *y = area.y;
  *width = area.width;
  *height = area.height;
}

AtkLayer Layer(AtkComponent* component) {
  // Decided by the key alone: the application's key is also kWindow, but its class has no
  // AtkComponent, so this is never asked of it.
  return Self(component)->key == AccessibleChange::kWindow ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

void InitComponent(AtkComponentIface* iface) {
  iface->get_extents = &Extents;
  iface->get_layer = &Layer;
}

}  // namespace

}  // namespace fw

namespace fw {

namespace {

// Only the base class sets these; the window and child classes pass no class init, so they inherit
// them.
void InitClass(gpointer klass, gpointer /*data*/) {
  auto* atk = static_cast<AtkObjectClass*>(klass);
  atk->get_name = &Name;
  atk->get_description = &Description;
  atk->get_role = &Role;
  atk->get_n_children = &ChildCount;
  atk->ref_child = &RefChild;
  atk->get_index_in_parent = &IndexInParent;
  atk->ref_state_set = &States;
}

void InitComponentInterface(gpointer iface, gpointer /*data*/) {
  InitComponent(static_cast<AtkComponentIface*>(iface));
}
// AtkWindow has signals only.
void InitWindowInterface(gpointer /*iface*/, gpointer /*data*/) {}

// The three classes, registered on first use: the base answers as
// AtkObject, a window adds AtkComponent and AtkWindow, a child AtkComponent.
struct Types {
  GType base;
  GType window;
  GType child;
};

// A function-local static, so the registration runs once, on the first call, even when several
// threads call at the same moment.
const Types& TypesOnce() {
  static const Types types = [] {
    Types made{};
    // Class and instance sizes are those of the full structs, so GLib reserves room for the extra
    // fields.
    made.base = g_type_register_static_simple(ATK_TYPE_OBJECT, "PkAccessible", sizeof(PkAccessibleClass), &InitClass,
                                              sizeof(PkAccessible), nullptr, GTypeFlags{});
    const GInterfaceInfo component{&InitComponentInterface, nullptr, nullptr};
    const GInterfaceInfo window{&InitWindowInterface, nullptr, nullptr};
    made.window = g_type_register_static_simple(made.base, "PkAccessibleWindow", sizeof(PkAccessibleClass), nullptr,
                                                sizeof(PkAccessible), nullptr, GTypeFlags{});
    // Both derived types share the same component functions; only the window adds AtkWindow.
    g_type_add_interface_static(made.window, ATK_TYPE_COMPONENT, &component);
    g_type_add_interface_static(made.window, ATK_TYPE_WINDOW, &window);
    made.child = g_type_register_static_simple(made.base, "PkAccessibleChild", sizeof(PkAccessibleClass), nullptr,
                                               sizeof(PkAccessible), nullptr, GTypeFlags{});
    g_type_add_interface_static(made.child, ATK_TYPE_COMPONENT, &component);
    return made;
  }();
  return types;
}

}  // namespace

}  // namespace fw

namespace fw {

namespace {

AtkObject* Make(GType type, AccessibleModel& model, HWND window, int key, AtkObject* parent) {
  // The new object comes with one reference, which the caller owns.
  auto* object = static_cast<AtkObject*>(g_object_new(type, nullptr));
  PkAccessible* self = Self(object);
  self->model = &model;
  self->window = window;
  self->key = key;
  // The application is made without a parent.
  if (parent != nullptr) {
    atk_object_set_parent(object, parent);
  }
  return object;
}

}  // namespace

AtkObject* AtkObjects::NewApplication(AccessibleModel& model) {
  return Make(TypesOnce().base, model, nullptr, AccessibleChange::kWindow, nullptr);
}

AtkObject* AtkObjects::NewWindow(AccessibleModel& model, HWND window, AtkObject* parent) {
  return Make(TypesOnce().window, model, window, AccessibleChange::kWindow, parent);
}

AtkObject* AtkObjects::NewChild(AccessibleModel& model, HWND window, int key, AtkObject* parent) {
  return Make(TypesOnce().child, model, window, key, parent);
}

// Only the flag changes: the object stays alive for whoever still holds a reference to it.
void AtkObjects::Forget(AtkObject* object) { Self(object)->gone = TRUE; }

AtkRole AtkObjects::RoleOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Application:
      return ATK_ROLE_APPLICATION;
    case AccessibleRole::Frame:
      return ATK_ROLE_FRAME;
    case AccessibleRole::Dialog:
      return ATK_ROLE_DIALOG;
    case AccessibleRole::Alert:
      return ATK_ROLE_ALERT;
    case AccessibleRole::PushButton:
      return ATK_ROLE_PUSH_BUTTON;
    case AccessibleRole::Label:
      return ATK_ROLE_LABEL;
    case AccessibleRole::Icon:
      return ATK_ROLE_ICON;
    case AccessibleRole::Image:
      return ATK_ROLE_IMAGE;
  }
  // Reached only for a value outside the roles listed above.
  return ATK_ROLE_UNKNOWN;
}

}  // namespace fw
