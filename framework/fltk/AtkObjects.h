#pragma once

#include "AccessibleModel.h"
#include "AtkHeaders.h"

namespace fw {

// The ATK objects of the tree's nodes, one GObject class per kind: the
// application (the root), a window (with AtkWindow's signals) and a child of
// a window (push button, text, icon or the client area's image).  An object
// only names its node; every answer is read from the model when asked, so
// that it is never stale, and an object whose node is gone reports itself
// defunct.
class AtkObjects {
 public:
  static AtkObject* NewApplication(AccessibleModel& model);
  static AtkObject* NewWindow(AccessibleModel& model, HWND window, AtkObject* parent);
  static AtkObject* NewChild(AccessibleModel& model, HWND window, int key, AtkObject* parent);

  // The ATK role of a node's role.
  static AtkRole RoleOf(AccessibleRole role);
  // Marks the node that `object` names as gone: it reports itself defunct
  // from then on and never asks the model again.
  static void Forget(AtkObject* object);
};

}  // namespace fw
