#pragma once

#include "AtkHeaders.h"

namespace fw {

// ATK's process-wide part that a toolkit provides: the root object that the
// AT-SPI bridge publishes, the toolkit's name, and the global event
// listeners by which the bridge hears the objects' signals (ATK's
// "Toolkit:Type:signal[:detail]" names, as emission hooks on the signal).
// Installed into ATK's AtkUtil class once, before the bridge starts.
class AtkRoot {
 public:
  static void Install(AtkObject* root);
  // Counts the listeners added so far.  The bridge adds its own only once a
  // screen reader has registered for events; what it signalled before went
  // nowhere.
  static unsigned ListenersAdded();
};

}  // namespace fw
