#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "AccessibilityBusWatch.h"
#include "AccessibilityPublisher.h"
#include "AccessibleTree.h"
#include "AtkHeaders.h"
#include "AtkObjects.h"
#include "GObjectRef.h"
#include "GlibPump.h"

namespace fw {

// The program on the desktop's accessibility bus: the accessible tree of the
// dialog layer (AccessibleTree) as ATK objects, published by ATK's AT-SPI
// bridge, whose library it loads, with GLib's main context served from
// FLTK's loop.  It is the accessibility module's publisher: the program
// loads the module only once a bus is found (AccessibilityModule).
//
// The bridge joins the bus only once the bus has answered, in another thread
// (AccessibilityBusWatch), and leaves it when the bus goes: its start would
// otherwise wait on the loop's thread for a bus that may never answer.  It
// joins again when the bus comes back, as after the desktop restarted its
// accessibility services.
//
// Sync compares the tree with the one last published and turns each
// difference into ATK's signals (a window opened, activated or closed, a
// name or description changed, the focus moved), which the bridge sends to
// the screen reader.  The backend calls it after each turn of its loop; a
// screen reader's questions are answered from the tree as it is then.
class AccessibilityBridge final : public AccessibilityPublisher, public AccessibleModel {
 public:
  // Null where the bridge cannot be loaded.  `displayName` is where the
  // root window may name the bus.
  static std::unique_ptr<AccessibilityBridge> Start(const std::string& displayName, Snapshot snapshot,
                                                    ScreenArea screenArea);
  ~AccessibilityBridge() override;
  AccessibilityBridge(const AccessibilityBridge&) = delete;
  AccessibilityBridge& operator=(const AccessibilityBridge&) = delete;

  // AccessibilityPublisher
  void Sync() override;

  // AccessibleModel
  [[nodiscard]] const AccessibleNode* Node(HWND window, int key) const override;
  AtkObject* ObjectOf(HWND window, int key) override;
  [[nodiscard]] PixelRect OnScreen(HWND window, const PixelRect& bounds) const override;

 private:
  using Init = int (*)(int* argc, char*** argv);
  using Cleanup = void (*)();
  AccessibilityBridge(Snapshot snapshot, ScreenArea screenArea);
  // The bridge on the bus at `address`, which has just answered.
  void Join(const std::string& address);
  void Leave();
  // Compares and signals without serving the bus: from the pump, before it
  // answers any question.
  void Publish();
  void Signal(const AccessibleChange& change, const AccessibleNode& before);
  // Signals the active window and the focus again for listeners that came
  // after they were first signalled.
  void Reintroduce();
  void Drop(HWND window);

  Snapshot m_snapshot;
  ScreenArea m_screenArea;
  AccessibleNode m_tree;
  GObjectRef<AtkObject> m_root;
  std::map<std::pair<HWND, int>, GObjectRef<AtkObject>> m_objects;
  std::unique_ptr<GlibPump> m_pump;
  std::unique_ptr<AccessibilityBusWatch> m_watch;
  Init m_init = nullptr;
  Cleanup m_cleanup = nullptr;
  bool m_joined = false;
  bool m_publishing = false;
  unsigned m_listenersSeen = 0;
};

}  // namespace fw
