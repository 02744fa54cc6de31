#pragma once

#include <X11/Xlib.h>

namespace fw {

// Whether a screen reader could be listening: decided at start, at once and
// without talking to D-Bus, so that a desktop without an accessibility bus
// (no D-Bus session at all, as in a bare X session or a test) costs nothing.
// The bus is there when its address is in the environment
// (AT_SPI_BUS_ADDRESS), on the X root window (AT_SPI_BUS, set by the bus's
// launcher), or when a D-Bus session is, whose bus launcher can start it.
// NO_AT_BRIDGE=1 switches it off, as it does for GTK programs.
class AccessibilityBus {
 public:
  static bool Present(Display* display);
};

}  // namespace fw
