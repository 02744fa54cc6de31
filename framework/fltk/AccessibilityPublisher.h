#pragma once

#include <X11/Xlib.h>

#include <functional>

#include "AccessibleTree.h"

namespace fw {

// The program's accessible tree on the desktop's accessibility bus, as the
// backend sees it: started once where a bus is found (AccessibilityModule),
// told after each turn of the loop to publish what changed.  Its ATK side
// lives in a module of its own, so that the program loads ATK and GLib only
// where a screen reader could listen.
class AccessibilityPublisher {
 public:
  // The tree as it is now.
  using Snapshot = std::function<AccessibleNode()>;
  // Where a node of the tree lies on the screen, device pixels.
  using ScreenArea = std::function<PixelRect(HWND window, const PixelRect& bounds)>;
  // The module's entry point, by this name: a new publisher, or null where
  // the bridge cannot start.
  using Start = AccessibilityPublisher* (*)(Display* display, const Snapshot& snapshot, const ScreenArea& screenArea);
  static constexpr const char* kStartSymbol = "polykurv_accessibility_start";

  virtual ~AccessibilityPublisher() = default;
  // Publishes what changed since the last call, then serves the bus.
  virtual void Sync() = 0;
};

}  // namespace fw
