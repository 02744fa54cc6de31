#pragma once

#include <X11/Xlib.h>

#include <memory>

#include "AccessibilityPublisher.h"

namespace fw {

// Loads the accessibility module (polykurv-atk.so, with ATK's objects and
// the AT-SPI bridge) and starts it, only where a screen reader could listen
// (AccessibilityBus).  The module lies beside the program in the build tree
// and in ../lib/polykurv/modules/ from the installed program.
class AccessibilityModule {
 public:
  static constexpr const char* kFileName = "polykurv-atk.so";

  // Null where there is no bus, or no module, or it cannot start.
  static std::unique_ptr<AccessibilityPublisher> Start(Display* display, const std::string& programPath,
                                                       const AccessibilityPublisher::Snapshot& snapshot,
                                                       const AccessibilityPublisher::ScreenArea& screenArea);
};

}  // namespace fw
