#pragma once

#include "AccessibleTree.h"
#include "AtkHeaders.h"

namespace fw {

// What the ATK objects read: the tree as it is now, and where its nodes lie
// on the screen.  The accessibility bridge answers.
class AccessibleModel {
 public:
  // The node of (window, key), or null once it is gone; (nullptr, kWindow)
  // is the application.
  [[nodiscard]] virtual const AccessibleNode* Node(HWND window, int key) const = 0;
  // The object of (window, key), made on first use; not referenced.
  virtual AtkObject* ObjectOf(HWND window, int key) = 0;
  // A node's bounds on the screen, in device pixels.
  [[nodiscard]] virtual PixelRect OnScreen(HWND window, const PixelRect& bounds) const = 0;

 protected:
  virtual ~AccessibleModel() = default;
};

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
  // Whether the node that `object` names is gone.
  static void Forget(AtkObject* object);
};

}  // namespace fw
