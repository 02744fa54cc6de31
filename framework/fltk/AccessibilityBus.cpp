#include "AccessibilityBus.h"

#include <X11/Xatom.h>

#include <cstdlib>
#include <cstring>

namespace fw {

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Whether the root window carries the bus's address.  Only the property's
// existence is asked: one round trip to the X server, which is local.
bool RootNamesBus(Display* display) {
  const Atom property = XInternAtom(display, "AT_SPI_BUS", True);
  if (property == None) {
    return false;
  }
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 0, False, AnyPropertyType,
                                        &type, &format, &count, &after, &data);
  if (data != nullptr) {
    XFree(data);
  }
  return status == Success && type != None;
}

}  // namespace

bool AccessibilityBus::Present(Display* display) {
  if (const char* off = std::getenv("NO_AT_BRIDGE"); off != nullptr && std::strcmp(off, "1") == 0) {
    return false;
  }
  return Set("AT_SPI_BUS_ADDRESS") || Set("DBUS_SESSION_BUS_ADDRESS") || RootNamesBus(display);
}

}  // namespace fw
