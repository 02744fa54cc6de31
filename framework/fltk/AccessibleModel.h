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

}  // namespace fw
